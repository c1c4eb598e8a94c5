#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "FileBytes.h"
#include "Text.h"

namespace platform {

// An unsorted list of lines: duplicates and empty lines stay where they are. The list keeps its
// text whole, once, and where each line starts in it; a line is a view of that text, valid
// until the list changes.
class TStringList {
  public:
    std::size_t count() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    std::string_view operator[](std::size_t index) const;

    // Replaces the list with the lines of the text. A NUL ends the text. A line ends at CR, at
    // LF or at CR LF; LF CR is two line ends with an empty line between them, and a line end at
    // the very end of the text adds no empty line.
    void setText(Text text);

    // Replaces the list with the lines of the file, read whole and byte for byte as
    // readWholeFile reads it. Throws FileLoadError; the list is then left empty.
    void loadFromFile(const std::filesystem::path& path);

  private:
    Text text_;
    // Where each line starts, then where a line after the last would start. What lies between
    // two starts is a line and its line end, so only starts need keeping: 8 bytes a line.
    std::vector<std::size_t> starts_;
};

}  // namespace platform
