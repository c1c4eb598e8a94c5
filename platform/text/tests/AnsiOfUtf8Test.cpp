// UTF-8 into a Windows code page of the test's choice, whichever the system's own is.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/text/FileBytes.h"

namespace {

using platform::Text;

struct ConversionCase {
    const char* name;
    unsigned codePage;
    std::string utf8;
    std::optional<Text> text;
};

class AnsiOfUtf8 : public testing::TestWithParam<ConversionCase> {};

TEST_P(AnsiOfUtf8, ConvertsIntoTheCodePageOrGivesNothing) {
    EXPECT_EQ(platform::ansiOfUtf8(GetParam().utf8, GetParam().codePage), GetParam().text);
}

// ä, €, ą and an emoji, the last beyond U+FFFF
const std::string mixed = "\xC3\xA4 \xE2\x82\xAC \xC4\x85 \xF0\x9F\x98\x80";

INSTANTIATE_TEST_SUITE_P(
    CodePages, AnsiOfUtf8,
    testing::Values(ConversionCase{"WesternEuropean", 1252, mixed, "\xE4 \x80 ? ?"},
                    ConversionCase{"CentralEuropean", 1250, mixed, "\xE4 \x80 \xB9 ?"},
                    // every character has its bytes, which are the UTF-8's own
                    ConversionCase{"UTF8", CP_UTF8, mixed, mixed},
                    // a code page that the system has no table for
                    ConversionCase{"Unknown", 4242, mixed, std::nullopt},
                    // no UTF-8, in any code page
                    ConversionCase{"CutShort", 1252, "a \xC3", std::nullopt},
                    ConversionCase{"CutShortIntoUTF8", CP_UTF8, "a \xC3", std::nullopt},
                    ConversionCase{"SurrogateIntoUTF8", CP_UTF8, "\xED\xA0\x80", std::nullopt}),
    [](const testing::TestParamInfo<ConversionCase>& info) {
        return std::string(info.param.name);
    });

// A text of more than one piece of the conversion: the pieces join without a seam.
TEST(AnsiOfUtf8, ALongTextConvertsWhole) {
    std::string utf8;
    Text western;
    while (utf8.size() < (3u << 20)) {
        utf8 += "x\xC3\xA4\xE2\x82\xAC";
        western += "x\xE4\x80";
    }
    EXPECT_EQ(platform::ansiOfUtf8(utf8, 1252), western);
    EXPECT_EQ(platform::ansiOfUtf8(utf8, CP_UTF8), utf8);
}

}  // namespace
