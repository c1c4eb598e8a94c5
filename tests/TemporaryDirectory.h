/*
 * Gives a test a directory of its own for fixture files and, where wanted, makes a directory the
 * current one for a while. Both classes undo their work in their destructors, so the order of
 * declaration matters: a WorkingDirectory declared after its TemporaryDirectory is destroyed
 * first, and the process has left the directory before it is removed.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace testing_support {

// A fresh directory for one test's fixture files, removed with everything in it afterwards.
class TemporaryDirectory {
  public:
    TemporaryDirectory() {
        std::random_device seed;
        std::mt19937_64 random(seed());
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (;;) {
            path_ = base / ("letterjig-" + std::to_string(random() % 1000000000));
            std::error_code error;
            // create_directory returns false without an error where the directory already exists,
            // and the loop then draws another name. A real error is thrown below, as retrying
            // could go on forever.
            if (std::filesystem::create_directory(path_, error)) break;  // new, and ours alone
            if (error) throw std::system_error(error, "create_directory");
        }
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }

    std::filesystem::path write(const std::string& name, std::string_view bytes) const {
        const std::filesystem::path file = path_ / name;
        // Binary mode keeps "\r\n" and NULs as given. The unnamed stream closes at the end of this
        // statement, so the file can be read once its path is returned.
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return file;
    }

  private:
    std::filesystem::path path_;
};

// Makes a directory the working directory for as long as it lives.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::filesystem::path& path)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;
    ~WorkingDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }

  private:
    std::filesystem::path previous_;
};

}  // namespace testing_support
