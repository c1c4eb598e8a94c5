#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "Text.h"

// Code page 1252 as the program sees it: the case pairs of its letters and the Unicode
// character of every byte. One table serves the case conversions and the window's conversion
// to and from Unicode.
namespace platform::codepage1252 {

struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
};

constexpr CaseTables makeCaseTables() {
    CaseTables tables;
    for (int byte = 0; byte < 256; ++byte) {
        tables.upper[byte] = static_cast<unsigned char>(byte);
        tables.lower[byte] = static_cast<unsigned char>(byte);
    }
    auto pair = [&tables](int upper, int lower) {
        tables.upper[lower] = static_cast<unsigned char>(upper);
        tables.lower[upper] = static_cast<unsigned char>(lower);
    };
    for (int offset = 0; offset < 26; ++offset) {
        pair('A' + offset, 'a' + offset);
    }
    pair(0x8A, 0x9A);  // Š š
    pair(0x8C, 0x9C);  // Œ œ
    pair(0x8E, 0x9E);  // Ž ž
    pair(0x9F, 0xFF);  // Ÿ ÿ
    for (int upper = 0xC0; upper <= 0xDE; ++upper) {
        if (upper != 0xD7) {  // × has no partner, nor has ÷ at 0xF7
            pair(upper, upper + 0x20);
        }
    }
    return tables;
}

inline constexpr CaseTables caseTables = makeCaseTables();

// The byte's upper- or lower-case partner; a byte without one (digits, ß, µ, ƒ, ×, ÷, every
// byte the code page leaves undefined) is its own.
inline unsigned char upperCaseOf(unsigned char byte) { return caseTables.upper[byte]; }
inline unsigned char lowerCaseOf(unsigned char byte) { return caseTables.lower[byte]; }

// Every byte has a character, so a text survives the round trip to Unicode unchanged; the five
// bytes the code page leaves undefined stand for the C1 control characters of the same value.
char16_t unicodeOf(unsigned char byte);

// The byte of a Unicode character, or nothing when the code page lacks it.
std::optional<unsigned char> byteOf(char32_t character);

// The text of well-formed UTF-8, one byte for each character; a character that the code page
// lacks, or a byte that begins no character, becomes '?'.
Text fromUtf8(std::string_view utf8);

}  // namespace platform::codepage1252
