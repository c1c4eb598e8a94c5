// The system's ANSI code page, which Wine takes from the locale: 1250 (Polish), 1252 (German)
// or UTF-8 (Hindi, which has no ANSI code page of its own).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TemporaryDirectory.h"
#include "transform/CaseAndOrder.h"
#include "transform/Leet.h"

namespace {

using testing_support::TemporaryDirectory;
using testing_support::WorkingDirectory;

// The alternating case: in 1250 ą (0xB9) has the capital Ą (0xA5); in 1252 0xB9 is ¹, which has
// no case.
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

// A table saved twice, as Notepad saves it in the ANSI code page and in UTF-8, and the leet of
// one input that both must give.
struct TwinTables {
    std::string ansi;
    std::string utf8;
    transform::Text source;
    transform::Text leet;
};

// The leet of the program's own load of the table file, from the working directory.
transform::Text leetWithTableFile(const std::string& bytes, const transform::Text& source) {
    TemporaryDirectory directory;
    directory.write(transform::LeetTableFileName, bytes);
    WorkingDirectory inside(directory.path());
    transform::TStringList table;
    transform::loadLeetTable(table);
    return transform::LeetText(source, table);
}

void expectTheSameLeet(const TwinTables& twins) {
    EXPECT_EQ(leetWithTableFile(twins.ansi, twins.source), twins.leet) << "ANSI";
    EXPECT_EQ(leetWithTableFile(twins.utf8, twins.source), twins.leet) << "UTF-8";
    EXPECT_EQ(leetWithTableFile("\xEF\xBB\xBF" + twins.utf8, twins.source), twins.leet)
        << "UTF-8 with a byte-order mark";
}

const std::string asciiRules =
    "a A 4\r\ne E 3\r\nh H |-|\r\nl L |_\r\no O 0\r\nw W \\/\\/\r\n"
    "t T 7\r\n";

// ä, d, €; and ą, which code page 1252 lacks, saved in ANSI as '?'
TEST(CodePage, GermanUTF8TableGivesWhatItsCodePage1252TwinGives) {
    ASSERT_EQ(::GetACP(), 1252u);
    expectTheSameLeet({asciiRules + "\xE4 \xC4 43\r\nd D |)\r\n\x80 x EUR\r\n? ? a\r\n",
                       asciiRules + "\xC3\xA4 \xC3\x84 43\r\nd D |)\r\n\xE2\x82\xAC x EUR\r\n"
                                    "\xC4\x85 \xC4\x84 a\r\n",
                       "a \xE4 d Hallo Welt \x80?", "4 43 |) |-|4|_|_0 \\/\\/3|_7 EURa"});
}

// ą, ł, ż, ä, €; and ñ, which code page 1250 lacks, saved in ANSI as '?'
TEST(CodePage, PolishUTF8TableGivesWhatItsCodePage1250TwinGives) {
    ASSERT_EQ(::GetACP(), 1250u);
    expectTheSameLeet({asciiRules + "\xB9 \xA5 4\r\n\xB3 \xA3 |_\r\n\xBF \xAF 2\r\n\xE4 \xC4 43\r\n"
                                    "\x80 x EUR\r\n? ? n\r\n",
                       asciiRules + "\xC4\x85 \xC4\x84 4\r\n\xC5\x82 \xC5\x81 |_\r\n"
                                    "\xC5\xBC \xC5\xBB 2\r\n\xC3\xA4 \xC3\x84 43\r\n"
                                    "\xE2\x82\xAC x EUR\r\n\xC3\xB1 \xC3\x91 n\r\n",
                       "\xA5\xB3\xBF \xE4 \x80 ?", "4|_2 43 EUR n"});
}

// The ANSI code page that Windows 10 and 11 give every program with their option of UTF-8:
// a table saved in UTF-8 is then already in it, and loads as its bytes, every character kept,
// without a byte-order mark.
TEST(CodePage, InTheUTF8CodePageAUTF8TableLoadsAsItsBytes) {
    ASSERT_EQ(::GetACP(), UINT(CP_UTF8));
    const std::vector<std::string> lines = {"\xC3\xA4 \xC3\x84 43", "e E \xE2\x82\xAC",
                                            "y Y \xF0\x9F\x98\x80!"};
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        TemporaryDirectory directory;
        transform::TStringList table;
        table.loadFromFile(
            directory.write("table.txt", mark + lines[0] + "\r\n" + lines[1] + "\n" + lines[2]));
        ASSERT_EQ(table.count(), lines.size()) << mark.size();
        for (std::size_t index = 0; index < lines.size(); ++index) {
            EXPECT_EQ(table[index], lines[index]) << mark.size();
        }
    }
}

}  // namespace
