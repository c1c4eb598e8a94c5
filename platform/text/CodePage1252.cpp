/*
 * Converts characters between code page 1252 and Unicode, and whole UTF-8 texts into the code
 * page. Both directions share one table for 0x80 to 0x9F: unicodeOf indexes it, byteOf searches it
 * for the position. fromUtf8 decodes a character at a time and passes it to byteOf.
 */
#include "CodePage1252.h"

#include <algorithm>
#include <array>

namespace platform::codepage1252 {
namespace {

// 0x80 to 0x9F are the only bytes whose character differs from the byte's value.
constexpr std::array<char16_t, 32> unicodeOfHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char16_t unicodeOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return unicodeOfHighControls[byte - 0x80];
    }
    return byte;
}

std::optional<unsigned char> byteOf(char32_t character) {
    // U+0080 to U+009F are left to the search: U+0081 is in the table and gives 0x81, while U+0080
    // is not and gives nothing.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<unsigned char>(character);
    }
    const auto found =
        std::find(unicodeOfHighControls.begin(), unicodeOfHighControls.end(), character);
    if (found == unicodeOfHighControls.end()) {
        return std::nullopt;
    }
    // The position is the offset from 0x80: U+0153 stands at 28, so its byte is 0x9C.
    return static_cast<unsigned char>(0x80 + (found - unicodeOfHighControls.begin()));
}

Text fromUtf8(std::string_view utf8) {
    // Written out here: the standard library's UTF-8 conversions are deprecated, and this is the
    // one place that needs one.
    Text text;
    text.reserve(utf8.size());
    for (std::size_t index = 0; index < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[index]);
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC0 ? 2
                                                  : 0;
        if (length == 0 || index + length > utf8.size()) {
            text += '?';
            ++index;
            continue;
        }
        // The shift leaves the lead's payload bits. For E2 82 AC the mask is 0x0F, and the value
        // grows from 0x2 over 0x82 to 0x20AC, which byteOf turns into 0x80.
        char32_t character = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t next = 1; next < length; ++next) {
            character = (character << 6) | (static_cast<unsigned char>(utf8[index + next]) & 0x3F);
        }
        text += static_cast<char>(byteOf(character).value_or('?'));
        index += length;
    }
    return text;
}

}  // namespace platform::codepage1252
