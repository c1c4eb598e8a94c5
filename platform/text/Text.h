#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// A text of 8-bit bytes in code page 1252 (on Windows, the system's ANSI code page): one byte is
// one character, positions count from 1, and two texts are equal when their bytes are.
using Text = std::string;

// The piece of `text` that starts at the 1-based `position` and is at most `count` bytes long,
// as a view of the text. A position below 1 counts as 1, a piece that starts past the end is
// empty, and a piece is cut off at the end of the text; so it never fails, whatever the numbers.
inline std::string_view clampedPiece(std::string_view text, std::size_t position,
                                     std::size_t count) {
    const std::size_t start = position == 0 ? 0 : position - 1;
    if (start >= text.size()) {
        return std::string_view();
    }
    return text.substr(start, count);
}

}  // namespace platform
