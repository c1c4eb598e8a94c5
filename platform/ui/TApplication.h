#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Peers.h"
#include "TForm.h"
#include "platform/text/Text.h"

namespace platform {

// The application object: one per process. It owns the forms; the first form created is the
// main window, and closing it ends the message loop.
class TApplication {
  public:
    // The program takes no command line: the toolkit sees only the program's path, whose file
    // name names the program in what it says on the terminal.
    explicit TApplication(const char* programPath);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Loads the toolkit's German texts for its own dialogs and menus, where they are
    // installed, and the application icon.
    void Initialize();

    // The title names the program to the desktop and is the caption of every message dialog.
    void setTitle(const Text& title);
    void setVersion(const Text& version);

    // Creates a form of the class. `reference` is set before the form is built, so that its
    // handlers can reach the form through it while it is still being created. Whatever
    // escapes the creation is reported, and the program then has no main window.
    template <class Form>
    void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        adopt(std::move(form));
    }

    // Shows the main window and runs the message loop until it is closed. Returns the exit
    // code: 0, or 1 when the start failed.
    int Run();

  private:
    void adopt(std::unique_ptr<TForm> form);

    std::unique_ptr<ApplicationPeer> peer_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool startFailed_ = false;
};

// The one application object, while it exists.
extern TApplication* Application;

}  // namespace platform
