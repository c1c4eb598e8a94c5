// Table files that no user means to write, but that the program must survive all the same.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>

#include "Emulation.h"
#include "LiteralLeet.h"
#include "TemporaryDirectory.h"
#include "platform/text/TStringList.h"
#include "transform/Leet.h"

namespace {

using platform::FileLoadError;
using platform::Text;
using platform::TStringList;
using testing_support::TemporaryDirectory;

TEST(HostileTable, AHundredMebibyteTableLoadsAndServes) {
    TemporaryDirectory directory;
    Text bytes;
    bytes.reserve(100u << 20);
    const Text line = "a A 4 and some more text to make the line long\r\n";
    while (bytes.size() + line.size() <= (100u << 20)) bytes += line;
    // The line is 48 bytes long, so 2184533 copies fit into 100 MiB and take 104857584 bytes. The
    // 16 bytes left hold the five of the last line, so the text never outgrows what was reserved.
    const std::size_t repeated = bytes.size() / line.size();
    bytes += "b B 8";  // found only past all the others
    TStringList table;
    table.loadFromFile(directory.write("big.txt", bytes));
    EXPECT_EQ(table.count(), repeated + 1);
    EXPECT_EQ(table[table.count() - 1], "b B 8");
    // "A" matches the third byte of the first line and gives that line's text from the fifth byte
    // on. "b" has to get past all the repeated lines to reach its 8, and "!" is in no line and
    // stays as it is.
    EXPECT_EQ(transform::LeetText("Ab!", table), "4 and some more text to make the line long8!");
}

TEST(HostileTable, ATenMebibyteLineIsOneReplacement) {
    TemporaryDirectory directory;
    const Text replacement(10u << 20, '#');
    TStringList table;
    table.loadFromFile(directory.write("long.txt", "x X " + replacement));
    ASSERT_EQ(table.count(), 1u);
    // Each x becomes the whole 10 MiB and y passes through, so the output is 20 MiB and one byte.
    EXPECT_EQ(transform::LeetText("xyx", table), replacement + "y" + replacement);
}

TEST(HostileTable, OnlyNulsMakeAnEmptyTable) {
    TemporaryDirectory directory;
    TStringList table;
    table.loadFromFile(directory.write("nuls.txt", Text(4096, '\0')));
    EXPECT_EQ(table.count(), 0u);
}

TEST(HostileTable, RandomBytesLoadIntoLinesThatTheLookupServesLikeTheScan) {
    TemporaryDirectory directory;
    // A fixed seed gives the same bytes on every run, so a round that fails can be repeated.
    std::mt19937 random(99);
    for (int round = 0; round < 50; ++round) {
        Text bytes(1 + random() % 5000, '\0');
        for (char& byte : bytes) byte = static_cast<char>(random() % 256);
        TStringList table;
        table.loadFromFile(directory.write("random.bin", bytes));
        for (std::size_t index = 0; index < table.count(); ++index) {
            // The length 3 is needed: without it the text would end at the NUL, and a NUL left in
            // a line would go unnoticed.
            ASSERT_EQ(table[index].find_first_of(Text("\r\n\0", 3)), Text::npos);
        }
        // Input cut from the table's own bytes is likely to meet bytes that the lines replace. At
        // most 300 of them keep the reference quick, as it scans the lines afresh for each byte.
        const Text input = bytes.substr(0, 300);
        ASSERT_EQ(transform::LeetText(input, table), reference::literalLeetText(input, table));
    }
}

// Root reads any file, so the check runs in a child that has given up root for nobody.
TEST(HostileTable, AFileWithoutReadPermissionFailsForAnOrdinaryUser) {
    if (const auto host = testing_support::emulatingHost()) {
        GTEST_SKIP() << "an emulator runs this program on " << *host << ", whose fork hangs";
    }
    TemporaryDirectory directory;
    const auto file = directory.write("LeetTable.txt", "a A 4");
    // Others may pass through the directory, so that the child, once it is nobody, gets as far as
    // the file. Otherwise the directory would refuse it with the same "Permission denied", and the
    // test would pass without trying the file.
    std::filesystem::permissions(
        directory.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    std::filesystem::permissions(file, std::filesystem::perms::none);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, since a process that has given up root may no longer change it.
        // The child leaves by _exit throughout, so it runs no destructor that would remove the
        // parent's directory.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        try {
            TStringList table;
            table.loadFromFile(file);
            ::_exit(1);
        } catch (const FileLoadError& error) {
            ::_exit(Text(error.what()).find("Permission denied") != Text::npos ? 0 : 3);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Only a child that exited by itself has an exit code to read; one ended by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: it loaded, 2: could not become nobody, 3: wrong error";
}

}  // namespace
