#include "CodePage1252.h"

#include <algorithm>
#include <array>

namespace platform::codepage1252 {
namespace {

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

constexpr CaseTables caseTables = makeCaseTables();

// 0x80 to 0x9F are the only bytes whose character differs from the byte's value.
constexpr std::array<char16_t, 32> unicodeOfHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

unsigned char upperCaseOf(unsigned char byte) { return caseTables.upper[byte]; }

unsigned char lowerCaseOf(unsigned char byte) { return caseTables.lower[byte]; }

Text upperCase(Text text) {
    for (char& byte : text) {
        byte = static_cast<char>(upperCaseOf(static_cast<unsigned char>(byte)));
    }
    return text;
}

Text lowerCase(Text text) {
    for (char& byte : text) {
        byte = static_cast<char>(lowerCaseOf(static_cast<unsigned char>(byte)));
    }
    return text;
}

char16_t unicodeOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return unicodeOfHighControls[byte - 0x80];
    }
    return byte;
}

std::optional<unsigned char> byteOf(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<unsigned char>(character);
    }
    const auto found =
        std::find(unicodeOfHighControls.begin(), unicodeOfHighControls.end(), character);
    if (found == unicodeOfHighControls.end()) {
        return std::nullopt;
    }
    return static_cast<unsigned char>(0x80 + (found - unicodeOfHighControls.begin()));
}

}  // namespace platform::codepage1252
