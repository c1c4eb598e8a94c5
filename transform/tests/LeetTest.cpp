#include "transform/Leet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <new>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "EveryPath.h"
#include "LiteralLeet.h"
#include "OutputPastAnySize.h"
#include "TemporaryDirectory.h"
#include "transform/LeetPieces.h"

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

// The lookup worked out from a table is kept for as long as the table's revision holds, so a
// list that takes new lines in any way must give their output at once, also where its old lines'
// lookup is the one kept.
TEST(LeetText, AListGivenNewLinesIsLookedUpAgain) {
    TemporaryDirectory directory;
    const struct {
        std::string how;
        std::function<void(TStringList&, const Text&)> give;
    } ways[] = {
        {"setText", [](TStringList& table, const Text& text) { table.setText(text); }},
        {"loadFromFile",
         [&](TStringList& table, const Text& text) {
             table.loadFromFile(directory.write("LeetTable.txt", text));
         }},
        {"copy assignment",
         [](TStringList& table, const Text& text) {
             TStringList other;
             other.setText(text);
             table = std::as_const(other);
         }},
        {"move assignment",
         [](TStringList& table, const Text& text) {
             TStringList other;
             other.setText(text);
             table = std::move(other);
         }},
    };
    for (const auto& way : ways) {
        TStringList table;
        table.setText("a A 4\n");
        ASSERT_EQ(LeetText("a", table), "4");
        way.give(table, "a A @\n");
        EXPECT_EQ(LeetText("a", table), "@") << way.how;
    }
}

// An output that no text can hold throws as an allocation failure does, and writes nothing: on a
// 32-bit system its size, counted without a check, would wrap round to a small one.
TEST(LeetText, AnOutputThatCantBeHadThrowsAsWhenTheMemoryRunsOut) {
    if (const char* why = testing_support::whyNoOutputIsPastAnySize()) GTEST_SKIP() << why;
    TStringList table;
    table.setText(testing_support::tableAskingPastAnySize());
    const Text source = testing_support::inputAskingPastAnySize();
    const testing_support::RoomForNoLargeOutput room;
    ASSERT_TRUE(room.inForce());
    EXPECT_THROW(LeetText(source, table), std::bad_alloc);
    EXPECT_THROW(LeetText(source + source, table), std::bad_alloc);
}

class LeetOnEveryPath : public testing_support::OnEveryPath {};

LETTERJIG_ON_EVERY_PATH(LeetOnEveryPath);

// Every path must give what the plain scan gives. Lines from a small alphabet of lengths 0 to
// 7 make keys collide, repeat and go missing often; the texts run past a few whole blocks.
TEST_P(LeetOnEveryPath, AgreesWithThePlainScanOnGeneratedTables) {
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
        ASSERT_EQ(LeetTextBy(path(), source, table), reference::literalLeetText(source, table))
            << "round " << round;
    }
}

// A table at an edge of what a vector path's writer takes, and whether it takes it.
struct WriterEdge {
    std::string what;
    Text table;
    bool taken;
};

// The edges of the AVX-512 VBMI2 writer: the longest piece sets how many output bytes each input
// byte is given, and that times the number of distinct replacements (and the bytes that stand
// for themselves) must fit one lookup of 128 bytes. Its faster kernel takes the pieces' bytes
// after the first in 64 bytes, 3 for each piece longer than a byte where pieces run to 4 bytes:
// 29 replacements hold 22 such, whose last is of 2 bytes and ends at byte 64, and 30 hold 23,
// which go the other kernel's way.
std::vector<WriterEdge> avx512Vbmi2Edges() {
    struct Edge {
        std::size_t longest;
        std::size_t distinct;
        bool taken;
    } edges[] = {{0, 10, true}, {1, 127, true}, {1, 128, false}, {2, 63, true}, {2, 64, false},
                 {3, 31, true}, {4, 29, true},  {4, 30, true},   {4, 31, true}, {4, 32, false},
                 {5, 15, true}, {8, 15, true},  {8, 16, false},  {9, 3, false}};
    std::mt19937 random(1602);
    // bytes that a table line can hold: no line end and no NUL, which ends the text
    Text lineBytes;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\n' && byte != '\r') lineBytes += static_cast<char>(byte);
    }
    std::vector<WriterEdge> made;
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
        made.push_back({"longest " + std::to_string(edge.longest) + ", distinct " +
                            std::to_string(edge.distinct),
                        tableText, edge.taken});
    }
    return made;
}

// A table whose keys fill `rows` rows of 16 bytes (by high nibble) besides the rows of bytes
// that stay, with `distinct` replacements of `longest` bytes.
struct RowEdge {
    const char* what;
    int rows;      // rows of 16 bytes with keys, besides the rows of bytes that stay
    int distinct;  // distinct replacements
    int longest;
    bool taken;
};

std::vector<WriterEdge> tablesOf(std::span<const RowEdge> edges) {
    std::vector<WriterEdge> made;
    for (const RowEdge& edge : edges) {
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
        made.push_back({edge.what, tableText, edge.taken});
    }
    return made;
}

// The edges of the AVX2 writer: the rows of 16 bytes (by high nibble) with different classes, the
// distinct replacements, and the longest piece, each just inside and just outside while the
// others stay well within; and either side of where the kernel changes its form (17 pieces longer
// than 2 bytes, 32 classes).
std::vector<WriterEdge> avx2Edges() {
    const RowEdge edges[] = {{"7 rows with keys", 7, 7, 2, true},
                             {"8 rows with keys", 8, 8, 2, false},
                             {"63 replacements", 3, 63, 2, true},
                             {"64 replacements", 3, 64, 2, false},
                             {"16 replacements", 3, 16, 4, true},
                             {"17 replacements", 3, 17, 4, true},
                             {"31 replacements to 4 bytes", 3, 31, 4, true},
                             {"32 replacements to 4 bytes", 3, 32, 4, true},
                             {"longest piece of 4", 3, 20, 4, true},
                             {"longest piece of 5", 3, 20, 5, false},
                             {"empty replacements", 3, 20, 0, true}};
    return tablesOf(edges);
}

// The edges of the NEON writer: 8 distinct rows of classes (the rows of bytes that stay among
// them), 64 distinct replacements and pieces of 4 bytes, each just inside and just outside; and
// either side of where its kernel takes one more register of rows (4 and 5 distinct rows) or of
// classes (16 and 32 replacements).
std::vector<WriterEdge> neonEdges() {
    const RowEdge edges[] = {{"7 rows with keys", 7, 7, 2, true},
                             {"8 rows with keys", 8, 8, 2, false},
                             {"3 rows with keys", 3, 6, 2, true},
                             {"4 rows with keys", 4, 8, 2, true},
                             {"64 replacements", 3, 64, 2, true},
                             {"65 replacements", 3, 65, 2, false},
                             {"16 replacements", 3, 16, 4, true},
                             {"17 replacements", 3, 17, 4, true},
                             {"32 replacements to 4 bytes", 3, 32, 4, true},
                             {"33 replacements to 4 bytes", 3, 33, 4, true},
                             {"longest piece of 4", 3, 20, 4, true},
                             {"longest piece of 5", 3, 20, 5, false},
                             {"empty replacements", 3, 20, 0, true}};
    return tablesOf(edges);
}

// Every byte value in the text, over whole blocks and the bytes after them.
Text everyByteOverBlocks() {
    Text source;
    for (int round = 0; round < 5; ++round) {
        for (int byte = 0; byte < 256; ++byte)
            source += static_cast<char>((byte * 7 + round) % 256);
    }
    return source + "tail";
}

TEST_P(LeetOnEveryPath, AgreesWithThePlainScanAtTheEdgesOfEachWriter) {
    const Text source = everyByteOverBlocks();
    for (const auto& edges : {avx512Vbmi2Edges(), avx2Edges(), neonEdges()}) {
        for (const WriterEdge& edge : edges) {
            TStringList table;
            table.setText(edge.table);
            EXPECT_EQ(LeetTextBy(path(), source, table), reference::literalLeetText(source, table))
                << edge.what;
        }
    }
}

// The bytes alone can't show which writer wrote them: each path is asked directly whether it
// takes the table. A vector path's edges are listed by its name; the portable path has no
// writer and takes none of them.
class LeetWriterLimits : public testing_support::OnEveryPath {};

LETTERJIG_ON_EVERY_PATH(LeetWriterLimits);

TEST_P(LeetWriterLimits, TakeTheTablesJustInsideAndDeclineThoseJustOutside) {
    const std::map<std::string_view, std::vector<WriterEdge> (*)()> edgesOfWriters = {
        {"avx512vbmi2", avx512Vbmi2Edges}, {"avx2", avx2Edges}, {"neon", neonEdges}};
    if (path().name == "portable") {
        for (const auto& [name, edges] : edgesOfWriters) {
            for (const WriterEdge& edge : edges()) {
                TStringList table;
                table.setText(edge.table);
                EXPECT_EQ(path().leetWriter(leetPiecesOf(table)), nullptr) << edge.what;
            }
        }
        return;
    }
    const auto found = edgesOfWriters.find(path().name);
    ASSERT_NE(found, edgesOfWriters.end())
        << "no edges are listed for the " << path().name << " path's writer";
    for (const WriterEdge& edge : found->second()) {
        TStringList table;
        table.setText(edge.table);
        EXPECT_EQ(path().leetWriter(leetPiecesOf(table)) != nullptr, edge.taken) << edge.what;
    }
}

// A key in every row of 16 bytes (by high nibble), so that no row has the same class in all its
// columns; four kinds of row among them, well inside what the AVX2 path takes.
TEST_P(LeetOnEveryPath, AgreesWithThePlainScanWhenEveryRowHoldsAKey) {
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
    EXPECT_EQ(LeetTextBy(path(), source, table), expected);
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
