#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "Text.h"

namespace platform {

// A file that could not be loaded; the message names the file and the reason.
class FileLoadError : public std::runtime_error {
  public:
    FileLoadError(const std::filesystem::path& path, std::string_view reason);
};

// An unsorted list of lines: duplicates and empty lines stay where they are.
class TStringList {
  public:
    std::size_t count() const { return lines_.size(); }
    const Text& operator[](std::size_t index) const { return lines_[index]; }
    void add(Text line) { lines_.push_back(std::move(line)); }

    // Replaces the list with the lines of the file, read whole and byte for byte. A NUL ends
    // the text. A line ends at CR, at LF or at CR LF; LF CR is two line ends with an empty line
    // between them, and a line end at the very end of the text adds no empty line.
    //
    // Only a regular file is read, so a directory, a FIFO or a device fails at once instead of
    // blocking or reading without end. A file that another process holds open for writing fails
    // too, where the system can tell. Throws FileLoadError; the list is then left empty.
    void loadFromFile(const std::filesystem::path& path);

  private:
    void setText(std::string_view text);

    std::vector<Text> lines_;
};

}  // namespace platform
