// The alternating case under the system's ANSI code page: in 1250 (Polish) ą (0xB9) has the
// capital Ą (0xA5); in 1252 (German) 0xB9 is ¹, which has no case.
#include <windows.h>

#include <gtest/gtest.h>

#include "transform/CaseAndOrder.h"

namespace {

TEST(CodePage, PolishLettersChangeCaseInCodePage1250) {
    ASSERT_EQ(::GetACP(), 1250u);
    EXPECT_EQ(transform::AlternateCase("\xB9\xB9"), "\xB9\xA5");
    EXPECT_EQ(transform::AlternateCase("Z\xB3o\xE6"), "z\xA3o\xC6");  // złoć becomes zŁoĆ
}

TEST(CodePage, GermanCodePage1252LeavesTheSameBytesAlone) {
    ASSERT_EQ(::GetACP(), 1252u);
    EXPECT_EQ(transform::AlternateCase("\xB9\xB9"), "\xB9\xB9");
    EXPECT_EQ(transform::AlternateCase("\xE4\xF6\xFC"), "\xE4\xD6\xFC");
}

}  // namespace
