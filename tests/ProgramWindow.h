#pragma once

#include <filesystem>
#include <memory>

#include "TemporaryDirectory.h"
#include "transform/Leet.h"
#include "window/Unit1.h"

namespace testing_support {

// The window as the program makes it, in a working directory of its own, with or without a
// table file: made, known as Form1, created and shown. Each toolkit's tests wait for it in their
// own way.
class ProgramWindow {
  public:
    explicit ProgramWindow(const char* table) {
        if (table != nullptr) directory_.write(transform::LeetTableFileName, table);
        form_ = std::make_unique<TForm1>();
        Form1 = form_.get();
        form_->create();
        form_->show();
    }
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;
    ~ProgramWindow() { close(); }

    TForm1& form() const { return *form_; }
    // The table file in the window's working directory, there or not.
    std::filesystem::path tableFile() const {
        return directory_.path() / transform::LeetTableFileName;
    }

    // Destroys the window and forgets the table it loaded; the rest of the program is as before
    // the window was made.
    void close() {
        Form1 = nullptr;
        form_.reset();
        transform::LeetTable.reset();
    }

  private:
    TemporaryDirectory directory_;
    WorkingDirectory inside_{directory_.path()};
    std::unique_ptr<TForm1> form_;
};

}  // namespace testing_support
