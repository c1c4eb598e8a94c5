#include "transform/Leet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "LiteralLeet.h"
#include "TemporaryDirectory.h"

namespace {

using namespace transform;
using namespace std::string_literals;
using testing_support::TemporaryDirectory;
using testing_support::WorkingDirectory;

TStringList tableOf(const std::vector<Text>& lines) {
    Text text;
    for (const Text& line : lines) text += line + "\n";
    TStringList table;
    table.setText(text);
    return table;
}

struct LeetCase {
    std::vector<Text> lines;
    Text source;
    Text expected;
};

TEST(LeetText, SubstitutesByTheTable) {
    const LeetCase cases[] = {
        {{}, "hello", ""},         // an empty table doesn't even copy the input
        {{""}, "hello", "hello"},  // one empty line: nothing matches
        {{"a A 4"}, "Banana", "B4n4n4"},
        {{"a A 4"}, "AAA", "444"},
        {{"a A 4", "a A 8"}, "a", "4"},  // the first matching line wins
        {{"b B 8", "a b 4"}, "b", "8"},  // ... by either key
        {{"x Z 1", "z a 2"}, "Zz", "12"},
        {{"a"}, "banana", "bnn"},  // an empty replacement drops the byte
        {{"a A"}, "banana", "bnn"},
        {{"a A b", "b B 8"}, "ab", "b8"},  // a replacement is never looked up again
        {{"aXAYzz"}, "aAXY", "zzzzXY"},    // bytes 2 and 4 are never read
        {{"e E 3 "}, "e", "3 "},           // a trailing space belongs to the replacement
        {{"x y"}, "xy", ""},
        {{"xy"}, "xy", "y"},  // a two-byte line has no second key
        {{"    _"}, "a b", "a_b"},
        {{"\x80 \xE4 \xA7\xA7"}, "\x80\xE4\xC4", "\xA7\xA7\xA7\xA7\xC4"},  // case-sensitive
        {{"a A 4"}, "a\0"s, "4\0"s},  // an unmatched NUL is copied like any byte
        {{"o O 0", "l L |_", "k K |<"}, "Look", "|_00|<"},
    };
    for (const LeetCase& c : cases) {
        EXPECT_EQ(LeetText(c.source, tableOf(c.lines)), c.expected) << c.source;
    }
}

// Every path must give what the plain scan gives. Lines from a small alphabet of lengths 0 to
// 7 make keys collide, repeat and go missing often; the texts run past a few whole blocks.
TEST(LeetText, AgreesWithThePlainScanOnGeneratedTables) {
    std::mt19937 random(4711);
    const Text alphabet = "aAbB \xE4\xC4\x80\n\r";
    auto pick = [&] { return alphabet[random() % alphabet.size()]; };
    for (int round = 0; round < 2000; ++round) {
        Text tableText;
        for (int length = random() % 40; length > 0; --length) tableText += pick();
        TStringList table;
        table.setText(tableText);
        Text source;
        for (int length = random() % 300; length > 0; --length) source += pick();
        const Text expected = reference::literalLeetText(source, table);
        for (VectorPath path : availablePaths()) {
            ASSERT_EQ(LeetTextBy(path, source, table), expected) << "round " << round;
        }
    }
}

// Tables at the edges of what the wide path takes: the longest piece sets how many output bytes
// each input byte is given, and that times the number of distinct replacements (and the bytes
// that stand for themselves) must fit one lookup. Just inside and just outside each edge, every
// byte value in the text, every path the same as the plain scan.
TEST(LeetText, AgreesWithThePlainScanAtTheEdgesOfTheWidePath) {
    struct Edge {
        std::size_t longest;
        std::size_t distinct;
    } edges[] = {{0, 10}, {1, 127}, {1, 128}, {2, 63}, {2, 64}, {3, 31},
                 {4, 31}, {4, 32},  {5, 15},  {8, 15}, {8, 16}, {9, 3}};
    std::mt19937 random(1602);
    // bytes that a table line can hold: no line end and no NUL, which ends the text
    Text lineBytes;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\n' && byte != '\r') lineBytes += static_cast<char>(byte);
    }
    for (const Edge& edge : edges) {
        Text keys = lineBytes;
        std::shuffle(keys.begin(), keys.end(), random);
        Text tableText;
        for (std::size_t line = 0; line < edge.distinct; ++line) {
            // the line's number in its first byte keeps the replacements distinct
            const std::size_t length = edge.longest == 0 ? 0 : 1 + line % edge.longest;
            Text replacement(line == 0 ? edge.longest : length,
                             lineBytes[random() % lineBytes.size()]);
            if (!replacement.empty()) replacement[0] = lineBytes[line];
            // a key of its own for every line, and a second one while the keys last
            const std::size_t second =
                line + edge.distinct < keys.size() ? line + edge.distinct : line;
            tableText += Text{keys[line], ' ', keys[second], ' '} + replacement + "\n";
        }
        TStringList table;
        table.setText(tableText);
        Text source;
        for (int byte = 0; source.size() < 1000; byte = (byte + 97) % 256) {
            source += static_cast<char>(byte);
        }
        const Text expected = reference::literalLeetText(source, table);
        for (VectorPath path : availablePaths()) {
            EXPECT_EQ(LeetTextBy(path, source, table), expected)
                << "longest " << edge.longest << ", distinct " << edge.distinct;
        }
    }
}

// Tables at the edges of what the AVX2 path takes: the rows of 16 bytes (by high nibble) with
// different classes, the distinct replacements, and the longest piece, each just inside and just
// outside while the others stay well within. Every byte value in the text, over whole blocks and
// the bytes after them, every path the same as the plain scan.
TEST(LeetText, AgreesWithThePlainScanAtTheEdgesOfTheAvx2Path) {
    struct Edge {
        const char* what;
        int rows;      // rows of 16 bytes with keys, besides the rows of bytes that stay
        int distinct;  // distinct replacements
        int longest;
    } edges[] = {{"7 rows with keys", 7, 7, 2},
                 {"8 rows with keys", 8, 8, 2},
                 {"63 replacements", 3, 63, 2},
                 {"64 replacements", 3, 64, 2},
                 {"16 replacements", 3, 16, 4},
                 {"17 replacements", 3, 17, 4},
                 {"31 replacements to 4 bytes", 3, 31, 4},
                 {"32 replacements to 4 bytes", 3, 32, 4},
                 {"longest piece of 4", 3, 20, 4},
                 {"longest piece of 5", 3, 20, 5},
                 {"empty replacements", 3, 20, 0}};
    Text source;
    for (int round = 0; round < 5; ++round) {
        for (int byte = 0; byte < 256; ++byte)
            source += static_cast<char>((byte * 7 + round) % 256);
    }
    source += "tail";
    for (const Edge& edge : edges) {
        // the keys lie in rows 1, 3, 5 ... from column 1 on, where no line end and no NUL lies;
        // many replacements run on into the row after
        Text tableText;
        for (int line = 0; line < edge.distinct; ++line) {
            const int row = 2 * (line % edge.rows) + 1;
            const int column = 1 + line / edge.rows;
            const char key = static_cast<char>(row * 16 + column);
            // the line's number in the replacement keeps the replacements distinct
            Text replacement(static_cast<std::size_t>(edge.longest), '=');
            if (edge.longest > 0) replacement[0] = static_cast<char>('0' + line);
            tableText += Text{key, ' ', key, ' '} + replacement + "\n";
        }
        TStringList table;
        table.setText(tableText);
        const Text expected = reference::literalLeetText(source, table);
        for (VectorPath path : availablePaths()) {
            EXPECT_EQ(LeetTextBy(path, source, table), expected)
                << edge.what << " on the " << nameOf(path) << " path";
        }
    }
}

// A key in every row of 16 bytes (by high nibble), so that no row has the same class in all its
// columns; four kinds of row among them, well inside what the AVX2 path takes.
TEST(LeetText, AgreesWithThePlainScanWhenEveryRowHoldsAKey) {
    Text tableText;
    for (int row = 0; row < 16; ++row) {
        const char key = static_cast<char>(row * 16 + 5);
        tableText += Text{key, ' ', key, ' ', '<', static_cast<char>('a' + row % 4), '>', '\n'};
    }
    TStringList table;
    table.setText(tableText);
    Text source;
    for (int round = 0; round < 3; ++round) {
        for (int byte = 1; byte < 256; ++byte)
            source += static_cast<char>((byte * 5 + round) % 256);
    }
    const Text expected = reference::literalLeetText(source, table);
    ASSERT_NE(expected, source);
    for (VectorPath path : availablePaths()) {
        EXPECT_EQ(LeetTextBy(path, source, table), expected)
            << "on the " << nameOf(path) << " path";
    }
}

class LeetTableFile : public testing::Test {
  protected:
    void SetUp() override { LeetTable = std::make_unique<TStringList>(); }
    void TearDown() override { LeetTable.reset(); }

    TemporaryDirectory directory;
    WorkingDirectory inside{directory.path()};
};

TEST_F(LeetTableFile, LoadsFromTheWorkingDirectory) {
    directory.write("LeetTable.txt", "a A 4\r\ne E 3\r\n");
    loadLeetTable(*LeetTable);
    EXPECT_EQ(LeetTable->count(), 2u);
    EXPECT_EQ(LeetText("Lea"), "L34");
}

TEST_F(LeetTableFile, AMissingFileThrowsAndLeavesTheTableEmpty) {
    EXPECT_THROW(loadLeetTable(*LeetTable), platform::FileLoadError);
    EXPECT_EQ(LeetText("hello"), "");
}

TEST_F(LeetTableFile, ADirectoryOfThatNameFailsLikeAMissingFile) {
    std::filesystem::create_directory(directory.path() / "LeetTable.txt");
    EXPECT_THROW(loadLeetTable(*LeetTable), platform::FileLoadError);
    EXPECT_EQ(LeetTable->count(), 0u);
}

TEST_F(LeetTableFile, AFileThatStartsWithNulLoadsAnEmptyTable) {
    directory.write("LeetTable.txt", "\0a A 4"s);
    EXPECT_NO_THROW(loadLeetTable(*LeetTable));
    EXPECT_EQ(LeetText("a"), "");
}

TEST(LeetTextWithoutTable, YieldsNothingWhileNoTableWasCreated) {
    LeetTable.reset();
    EXPECT_EQ(LeetText("hello"), "");
}

}  // namespace
