#pragma once

#include <cstdint>
#include <string>

namespace bench {

// Printable code page 1252 text of the given size: words of letters, with accented letters,
// digits, punctuation and a line end now and then, the same on every run.
inline std::string sampleText(std::size_t size) {
    static const char alphabet[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,!? "
        "\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xE9\xE8\x80\xB0";
    std::string text(size, ' ');
    std::uint32_t state = 12345;
    for (std::size_t index = 0; index < size; ++index) {
        state = state * 1664525u + 1013904223u;
        const std::uint32_t pick = state >> 8;
        if (pick % 97 == 0) {
            text[index] = '\n';
        } else if (pick % 7 == 0) {
            text[index] = ' ';
        } else {
            text[index] = alphabet[pick % (sizeof alphabet - 1)];
        }
    }
    return text;
}

}  // namespace bench
