#include "transform/CaseAndOrder.h"

#include <gtest/gtest.h>

#include <random>

#include "EveryPath.h"
#include "platform/text/CodePage1252.h"

namespace {

using namespace transform;
using namespace std::string_literals;

class CaseAndOrder : public testing_support::OnEveryPath {
  protected:
    Text alternateCase(const Text& source) const { return AlternateCaseBy(path(), source); }
    Text reverseText(const Text& source) const { return ReverseTextBy(path(), source); }
};

LETTERJIG_ON_EVERY_PATH(CaseAndOrder);

TEST_P(CaseAndOrder, AlternateCaseCountsEveryBytePosition) {
    struct Case {
        Text source, expected;
    } cases[] = {
        {"", ""},
        {"hello world", "hElLo wOrLd"},  // the space is position 6
        {"ABC", "aBc"},
        {"1a2b", "1A2B"},  // digits take the odd positions
        {"sizefun", "sIzEfUn"},
        {"Q", "q"},
        {"\xE4\xF6\xFC", "\xE4\xD6\xFC"},          // äöü becomes äÖü
        {"\xFF\xFF\x9F\x9F", "\xFF\x9F\xFF\x9F"},  // ÿ and Ÿ
        {"\xDF\xDF\xB5\xB5", "\xDF\xDF\xB5\xB5"},  // ß and µ have no partner
        {"a\0b\0"s, "a\0b\0"s},                    // a NUL takes a position as well
    };
    for (const Case& c : cases) {
        EXPECT_EQ(alternateCase(c.source), c.expected) << c.source;
    }
}

// The whole blocks go another way than the bytes at the end: every byte, at an odd and at an
// even position, must come out as the code page's table says, whatever its place in a block.
TEST_P(CaseAndOrder, AlternateCaseGivesEveryByteAtEveryPlaceAsTheCodePageHasIt) {
    for (std::size_t offset = 0; offset < 3; ++offset) {
        Text source(offset, 'x');
        for (int round = 0; round < 2; ++round) {
            for (int byte = 0; byte < 256; ++byte) source += static_cast<char>(byte);
            source += 'x';  // the next round puts each byte at the other parity
        }
        const Text result = alternateCase(source);
        for (std::size_t index = 0; index < source.size(); ++index) {
            const auto byte = static_cast<unsigned char>(source[index]);
            const unsigned char expected = index % 2 == 0
                                               ? platform::codepage1252::lowerCaseOf(byte)
                                               : platform::codepage1252::upperCaseOf(byte);
            ASSERT_EQ(static_cast<unsigned char>(result[index]), expected)
                << "byte " << int(byte) << " at index " << index;
        }
    }
}

TEST_P(CaseAndOrder, ReverseTextReversesBytes) {
    struct Case {
        Text source, expected;
    } cases[] = {
        {"", ""},
        {"Hello", "olleH"},
        {"x", "x"},
        {"Backward", "drawkcaB"},
        {"a\0\xE4"s, "\xE4\0a"s},
        {"0123456789abcdefghijklmnopqrstuvwxyz", "zyxwvutsrqponmlkjihgfedcba9876543210"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reverseText(c.source), c.expected) << c.source;
    }
}

// Whole blocks and the bytes left over meet at every length: each byte must land in its
// mirrored place, not only come back when reversed twice.
TEST_P(CaseAndOrder, ReverseTextMirrorsEveryLengthAcrossBlocks) {
    Text source;
    for (std::size_t length = 0; length <= 300; ++length) {
        ASSERT_EQ(reverseText(source), Text(source.rbegin(), source.rend())) << length;
        source += static_cast<char>(length * 7 + 1);
    }
}

TEST_P(CaseAndOrder, LawsHoldOnRandomBytes) {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        Text source(static_cast<std::size_t>(round), '\0');
        for (char& character : source) character = static_cast<char>(byte(random));

        EXPECT_EQ(reverseText(reverseText(source)), source);
        EXPECT_EQ(alternateCase(alternateCase(source)), alternateCase(source));
        EXPECT_EQ(alternateCase(source).size(), source.size());
    }
}

}  // namespace
