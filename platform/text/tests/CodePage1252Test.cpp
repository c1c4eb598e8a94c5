/*
 * Checks the case changes and the Unicode mapping of code page 1252 byte by byte, and clampedPiece
 * at the edges of its range. The round trip runs over all 256 bytes but would also pass for a
 * consistently wrong mapping, so fixed samples pin down what single bytes stand for.
 */
#include "platform/text/CodePage1252.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "platform/text/Text.h"

namespace {

using namespace platform;
using namespace platform::codepage1252;

// The letters of code page 1252 that have a partner, written out on their own rather than
// derived the way the table is built.
std::map<int, int> upperToLower() {
    // These four pairs don't keep the distance of 32 that the loops below use: 0x8A and 0x9A are
    // 16 apart, 0x9F and 0xFF are 96.
    std::map<int, int> pairs = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};
    for (int letter = 'A'; letter <= 'Z'; ++letter) pairs[letter] = letter + 32;
    for (int letter = 0xC0; letter <= 0xD6; ++letter) pairs[letter] = letter + 32;
    // The gap at 0xD7 leaves out the multiplication sign, and the range ends before 0xDF, the
    // sharp s: adding 32 to it would give 0xFF, which is already the partner of 0x9F.
    for (int letter = 0xD8; letter <= 0xDE; ++letter) pairs[letter] = letter + 32;
    return pairs;
}

TEST(CodePage1252, LettersChangeCaseInPairsAndEveryOtherByteStays) {
    const auto pairs = upperToLower();
    std::map<int, int> lowerToUpper;
    for (auto [upper, lower] : pairs) lowerToUpper[lower] = upper;

    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int byte = 0; byte < 256; ++byte) {
        const auto value = static_cast<unsigned char>(byte);
        const int expectedUpper = lowerToUpper.count(byte) ? lowerToUpper[byte] : byte;
        const int expectedLower = pairs.count(byte) ? pairs.at(byte) : byte;
        EXPECT_EQ(upperCaseOf(value), expectedUpper) << "byte " << byte;
        EXPECT_EQ(lowerCaseOf(value), expectedLower) << "byte " << byte;
    }
}

TEST(CodePage1252, BytesWithoutPartnerKeepTheirCase) {
    // ß µ ƒ × ÷ and the undefined 0x81
    for (unsigned char byte : {0xDF, 0xB5, 0x83, 0xD7, 0xF7, 0x81}) {
        EXPECT_EQ(upperCaseOf(byte), byte);
        EXPECT_EQ(lowerCaseOf(byte), byte);
    }
}

TEST(CodePage1252, EveryByteSurvivesTheRoundTripThroughUnicode) {
    for (int byte = 0; byte < 256; ++byte) {
        const auto value = static_cast<unsigned char>(byte);
        // A byte whose character maps back to nothing fails here too, as an empty optional equals
        // no value.
        EXPECT_EQ(byteOf(unicodeOf(value)), value) << "byte " << byte;
    }
}

TEST(CodePage1252, CharactersOfTheHighControlRange) {
    EXPECT_EQ(unicodeOf(0x80), u'\u20AC');
    EXPECT_EQ(unicodeOf(0x9F), u'\u0178');
    EXPECT_EQ(unicodeOf(0xE4), u'\u00E4');
    // The undefined bytes map to the control character of the same number, 0x81 to U+0081, which
    // lets them survive the round trip.
    for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(unicodeOf(undefined), undefined);
    }
}

TEST(CodePage1252, CharactersTheCodePageLacksHaveNoByte) {
    // U+0080 has no byte of its own, since 0x80 is the euro sign
    for (char32_t character : {0x0080, 0x0100, 0x20AD, 0x3042, 0x1F600}) {
        EXPECT_FALSE(byteOf(character).has_value()) << "U+" << std::hex << std::uint32_t(character);
    }
}

TEST(ClampedPiece, PiecesAreClampedToTheText) {
    struct Case {
        const char* text;
        std::size_t position;
        std::size_t count;
        const char* piece;
    } cases[] = {
        {"aXAYzz", 1, 1, "a"}, {"aXAYzz", 3, 1, "A"}, {"aXAYzz", 5, Text::npos, "zz"},
        {"xy", 3, 1, ""},      {"x y", 3, 1, "y"},    {"", 1, 1, ""},
        {"abcd", 5, 100, ""},  {"abcd", 0, 2, "ab"},  {"abcd", 3, 100, "cd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clampedPiece(c.text, c.position, c.count), c.piece)
            << c.text << " at " << c.position;
    }
}

}  // namespace
