#include "platform/text/TStringList.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TemporaryDirectory.h"
#include "platform/text/ReadToEnd.h"

namespace {

using platform::FileLoadError;
using platform::Text;
using platform::TStringList;
using testing_support::TemporaryDirectory;

std::vector<Text> linesOf(const TStringList& list) {
    std::vector<Text> lines;
    for (std::size_t index = 0; index < list.count(); ++index) lines.emplace_back(list[index]);
    return lines;
}

struct LineCase {
    std::string bytes;
    std::vector<Text> lines;
};

class LineRules : public testing::TestWithParam<LineCase> {};

TEST_P(LineRules, FileBytesBecomeLines) {
    TemporaryDirectory directory;
    TStringList list;
    list.loadFromFile(directory.write("table.txt", GetParam().bytes));
    EXPECT_EQ(linesOf(list), GetParam().lines);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(TStringList, LineRules,
                         testing::Values(LineCase{"a\nb", {"a", "b"}}, LineCase{"a\rb", {"a", "b"}},
                                         LineCase{"a\r\nb", {"a", "b"}},
                                         // LF CR is two line ends with an empty line between them
                                         LineCase{"a A 4\n\re E 3", {"a A 4", "", "e E 3"}},
                                         LineCase{"a\n", {"a"}}, LineCase{"a\r\n", {"a"}},
                                         LineCase{"a\r", {"a"}}, LineCase{"a\n\n", {"a", ""}},
                                         LineCase{"", {}}, LineCase{"\n", {""}},
                                         LineCase{"\r\n", {""}}, LineCase{"\n\r", {"", ""}},
                                         LineCase{"\r\r", {"", ""}},
                                         // a NUL ends the text
                                         LineCase{"a A 4\0b B 8\nc"s, {"a A 4"}},
                                         LineCase{"\0a A 4\n"s, {}}, LineCase{"a\n\0\n"s, {"a"}},
                                         // bytes that are no UTF-8 stay as they are
                                         LineCase{"\x80\xFF \t\x01\x7F", {"\x80\xFF \t\x01\x7F"}},
                                         LineCase{"a A 4 \nb", {"a A 4 ", "b"}},
                                         LineCase{"x\nx\n\nx", {"x", "x", "", "x"}}));

// A table as an editor saves it in UTF-8 reads as the same table in code page 1252 (on
// Windows, the ANSI code page, 1252 in a German locale); every file that isn't UTF-8 with a
// byte of 0x80 or more is read byte for byte.
struct EncodingCase {
    std::string bytes;
    std::vector<Text> inCodePage1252;
};

class Encodings : public testing::TestWithParam<EncodingCase> {};

TEST_P(Encodings, UTF8IsReadIntoTheCodePage) {
#if defined(_WIN32)
    ASSERT_EQ(::GetACP(), 1252u);
#endif
    TemporaryDirectory directory;
    TStringList list;
    list.loadFromFile(directory.write("table.txt", GetParam().bytes));
    EXPECT_EQ(linesOf(list), GetParam().inCodePage1252);
}

INSTANTIATE_TEST_SUITE_P(
    TStringList, Encodings,
    testing::Values(
        // UTF-8: the degree sign, the euro sign (0x80 in the code page), German umlauts
        EncodingCase{"p P |\xC2\xB0\r\ne E \xE2\x82\xAC\n\xC3\xA4 \xC3\x84 ae",
                     {"p P |\xB0", "e E \x80", "\xE4 \xC4 ae"}},
        // a leading byte-order mark goes, in a file of ASCII or of more
        EncodingCase{"\xEF\xBB\xBF"
                     "a A 4",
                     {"a A 4"}},
        EncodingCase{"\xEF\xBB\xBFp P |\xC2\xB0", {"p P |\xB0"}}, EncodingCase{"\xEF\xBB\xBF", {}},
        // only a leading one: another is a character that the code page lacks
        EncodingCase{"a A \xEF\xBB\xBF", {"a A ?"}},
        // characters that the code page lacks, of three and four bytes, become '?'
        EncodingCase{"x X \xE2\x86\x92\ny Y \xF0\x9F\x98\x80!", {"x X ?", "y Y ?!"}},
        // code page 1252: the sample table's degree sign is no UTF-8
        EncodingCase{"p P |\xB0\r\n", {"p P |\xB0"}},
        // ASCII alone is the same in both
        EncodingCase{"a A 4\r\nl L |_\r\n", {"a A 4", "l L |_"}},
        // one byte that is no UTF-8 makes the whole file bytes, the UTF-8 in it too
        EncodingCase{"a A \xC3\xA4\nb B \xE4", {"a A \xC3\xA4", "b B \xE4"}},
        // no UTF-8 either: a sequence cut short, at the end or before another character, an
        // overlong form, a surrogate, a character beyond U+10FFFF, a lone continuation byte
        EncodingCase{"a A \xC2", {"a A \xC2"}}, EncodingCase{"a A \xE2\x82!", {"a A \xE2\x82!"}},
        EncodingCase{"a A \xC0\xB0", {"a A \xC0\xB0"}},
        EncodingCase{"a A \xE0\x80\xB0", {"a A \xE0\x80\xB0"}},
        EncodingCase{"a A \xED\xA0\x80", {"a A \xED\xA0\x80"}},
        EncodingCase{"a A \xF4\x90\x80\x80", {"a A \xF4\x90\x80\x80"}},
        EncodingCase{"a A \xB0", {"a A \xB0"}},
        // what follows a NUL is no part of the text, and so doesn't decide how it is read
        EncodingCase{"p P |\xC2\xB0\0\xFF"s, {"p P |\xB0"}}));

// What was worked out from a list's lines is kept while its revision holds, so every change of a
// list, that of a list moved from among them, gives it a revision that neither list had before.
TEST(TStringList, EveryChangeGivesANewRevision) {
    const struct {
        std::string how;
        std::function<void(TStringList& list, TStringList& other)> change;
    } changes[] = {
        {"setText", [](TStringList& list, TStringList&) { list.setText("b"); }},
        {"copy assignment to it",
         [](TStringList& list, TStringList& other) { list = std::as_const(other); }},
        {"move assignment to it",
         [](TStringList& list, TStringList& other) { list = std::move(other); }},
        {"move assignment from it",
         [](TStringList& list, TStringList& other) { other = std::move(list); }},
        {"move construction from it",
         [](TStringList& list, TStringList&) { const TStringList taker(std::move(list)); }},
    };
    for (const auto& c : changes) {
        TStringList list;
        list.setText("a");
        TStringList other;
        other.setText("c");
        const std::uint64_t listBefore = list.revision();
        const std::uint64_t otherBefore = other.revision();
        c.change(list, other);
        EXPECT_NE(list.revision(), listBefore) << c.how;
        EXPECT_NE(list.revision(), otherBefore) << c.how;
    }
}

// A file's size as the system gives it, 64 bits wide, can pass what a text holds (on a 32-bit
// system, at some GiB); the read then fails as an allocation of that size would, and never reads
// as a shorter file.
TEST(ReadToEnd, ASizeThatNoTextCanHoldFailsBeforeAnyRead) {
    bool read = false;
    const auto readNothing = [&](char*, std::size_t) -> std::size_t {
        read = true;
        return 0;
    };
    EXPECT_THROW(platform::readToEnd(std::numeric_limits<std::uint64_t>::max(), readNothing),
                 std::length_error);
    EXPECT_THROW(platform::readToEnd(Text().max_size(), readNothing), std::length_error);
    EXPECT_FALSE(read);
}

TEST(TStringList, LoadReplacesWhatTheListHeld) {
    TemporaryDirectory directory;
    TStringList list;
    list.loadFromFile(directory.write("first.txt", "1\n2\n3"));
    list.loadFromFile(directory.write("second.txt", "4"));
    EXPECT_EQ(linesOf(list), std::vector<Text>{"4"});
}

TEST(TStringList, AMissingFileThrowsNamingTheFileAndLeavesTheListEmpty) {
    TemporaryDirectory directory;
    TStringList list;
    list.loadFromFile(directory.write("present.txt", "a A 4"));
    try {
        list.loadFromFile(directory.path() / "LeetTable.txt");
        FAIL() << "no exception";
    } catch (const FileLoadError& error) {
        EXPECT_NE(std::string(error.what()).find("LeetTable.txt"), std::string::npos);
#if !defined(_WIN32)
        EXPECT_NE(std::string(error.what()).find("No such file"), std::string::npos);
#endif
    }
    EXPECT_EQ(list.count(), 0u);
}

// Only a file on disk is read. Each of these must fail at once: none may block the load or
// read without end.
TEST(TStringList, OnlyAFileOnDiskIsRead) {
    TemporaryDirectory directory;
    std::vector<std::filesystem::path> notFiles = {directory.path()};
#if defined(_WIN32)
    notFiles.push_back("NUL");
#else
    const auto fifo = directory.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto zeroes = directory.path() / "zeroes";
    std::filesystem::create_symlink("/dev/zero", zeroes);
    notFiles.insert(notFiles.end(), {fifo, zeroes, "/dev/null"});
#endif
    for (const auto& path : notFiles) {
        TStringList list;
        EXPECT_THROW(list.loadFromFile(path), FileLoadError) << path;
        EXPECT_EQ(list.count(), 0u);
    }
}

#if defined(_WIN32)
// Writing by others is denied while the file is open: a writer's open makes the load fail.
TEST(TStringList, AFileOpenForWritingFailsUntilTheWriterCloses) {
    TemporaryDirectory directory;
    const auto file = directory.write("table.txt", "a A 4");
    TStringList list;
    HANDLE writer =
        ::CreateFileA(file.string().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_THROW(list.loadFromFile(file), FileLoadError);
    EXPECT_EQ(list.count(), 0u);
    ::CloseHandle(writer);
    list.loadFromFile(file);
    EXPECT_EQ(linesOf(list), std::vector<Text>{"a A 4"});
}
#else
TEST(TStringList, ASymlinkToARegularFileIsFollowed) {
    TemporaryDirectory directory;
    const auto target = directory.write("target.txt", "a A 4");
    std::filesystem::create_symlink(target, directory.path() / "link.txt");
    TStringList list;
    list.loadFromFile(directory.path() / "link.txt");
    EXPECT_EQ(linesOf(list), std::vector<Text>{"a A 4"});
}

// Whether this file system grants read leases at all; where it doesn't, a writer can't be seen.
bool leasesWork(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY);
    const bool granted = ::fcntl(descriptor, F_SETLEASE, F_RDLCK) == 0;
    ::fcntl(descriptor, F_SETLEASE, F_UNLCK);
    ::close(descriptor);
    return granted;
}

TEST(TStringList, AFileOpenForWritingFailsUntilTheWriterCloses) {
    TemporaryDirectory directory;
    const auto file = directory.write("table.txt", "a A 4");
    if (!leasesWork(file)) GTEST_SKIP() << "this file system grants no leases";

    TStringList list;
    {
        std::ofstream writer(file, std::ios::app);
        try {
            list.loadFromFile(file);
            FAIL() << "no exception";
        } catch (const FileLoadError& error) {
            EXPECT_NE(std::string(error.what()).find("open for writing"), std::string::npos);
        }
        EXPECT_EQ(list.count(), 0u);
    }
    list.loadFromFile(file);
    EXPECT_EQ(linesOf(list), std::vector<Text>{"a A 4"});
}

// Only where the files live on this machine does a refused lease speak of a writer.
TEST(TStringList, ARefusedLeaseMeansAWriterOnLocalFileSystemsAlone) {
    struct Case {
        const char* name;
        std::uint32_t type;
        bool meansAWriter;
    } cases[] = {
        {"ext4", 0xEF53, true},      {"XFS", 0x58465342, true},   {"Btrfs", 0x9123683E, true},
        {"F2FS", 0xF2F52010, true},  {"tmpfs", 0x01021994, true}, {"overlayfs", 0x794c7630, true},
        {"vfat", 0x4d44, true},      {"NFS", 0x6969, false},      {"SMB", 0x517B, false},
        {"CIFS", 0xFF534D42, false}, {"SMB2", 0xFE534D42, false}, {"FUSE", 0x65735546, false},
        {"9p", 0x01021997, false},   {"Ceph", 0x00c36400, false}, {"unknown", 0x12345678, false},
        {"zero", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::leaseRefusalMeansAWriter(c.type), c.meansAWriter) << c.name;
    }
}
#endif

}  // namespace
