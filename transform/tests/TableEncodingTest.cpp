#include <gtest/gtest.h>

#include <string>

#include "TemporaryDirectory.h"
#include "transform/Leet.h"

namespace {

using namespace transform;
using testing_support::TemporaryDirectory;
using testing_support::WorkingDirectory;

// The program's own load of the table file, from the working directory.
Text leetWithTableFile(const std::string& bytes, const Text& source) {
    TemporaryDirectory directory;
    directory.write(LeetTableFileName, bytes);
    WorkingDirectory inside(directory.path());
    TStringList table;
    loadLeetTable(table);
    return LeetText(source, table);
}

// The same rules saved in code page 1252, as the sample table is, and in UTF-8, as a Linux
// editor or Notepad saves it, with or without a byte-order mark.
TEST(TableEncoding, UTF8AndCodePage1252GiveTheSameLeet) {
    const Text source = "apple \xE4\x80";
    const std::string codePage = "a A 4\r\np P |\xB0\r\nl L |_\r\n\xE4 \xC4 \x80\r\n\x80 x EUR\r\n";
    const std::string utf8 =
        "a A 4\np P |\xC2\xB0\nl L |_\n\xC3\xA4 \xC3\x84 \xE2\x82\xAC\n\xE2\x82\xAC x EUR\n";
    const Text expected =
        "4|\xB0|\xB0|_e \x80"
        "EUR";
    EXPECT_EQ(leetWithTableFile(codePage, source), expected);
    EXPECT_EQ(leetWithTableFile(utf8, source), expected);
    EXPECT_EQ(leetWithTableFile("\xEF\xBB\xBF" + utf8, source), expected);
}

}  // namespace
