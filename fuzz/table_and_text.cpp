// Table file bytes and an input text: the loader's lines must be those of the line rules on the
// text that the bytes hold, and leet substitution through the lookup must be that of the plain
// scan.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Check.h"
#include "LiteralLeet.h"
#include "platform/text/TStringList.h"
#include "transform/Leet.h"

namespace {

// The line rules written out plainly, one byte at a time, apart from the loader's own code.
std::vector<std::string> linesByTheRules(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool lineHasBytes = false;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const char byte = bytes[index];
        if (byte == '\0') {
            break;  // a NUL ends the text
        }
        if (byte == '\r' || byte == '\n') {
            lines.push_back(line);
            line.clear();
            lineHasBytes = false;
            if (byte == '\r' && index + 1 < bytes.size() && bytes[index + 1] == '\n') {
                ++index;  // CR LF is one line end; LF CR is two
            }
        } else {
            line += byte;
            lineHasBytes = true;
        }
    }
    if (lineHasBytes) {
        lines.push_back(line);  // a line end at the very end adds no empty line
    }
    return lines;
}

const std::filesystem::path& tableFile() {
    static const std::filesystem::path path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "letterjig-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern) / "LeetTable.txt";
    }();
    return path;
}

}  // namespace

using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::string tableBytes = provider.ConsumeRandomLengthString(size);
    const std::string input = provider.ConsumeRemainingBytesAsString();
    std::ofstream(tableFile(), std::ios::binary | std::ios::trunc)
        .write(tableBytes.data(), std::streamsize(tableBytes.size()));

    platform::TStringList table;
    table.loadFromFile(tableFile());
    // the line rules apply to the text that the file's bytes hold, which the unit tests check
    const std::vector<std::string> lines = linesByTheRules(platform::textOfFileBytes(tableBytes));
    check(table.count() == lines.size(), "the number of lines");
    for (std::size_t index = 0; index < lines.size(); ++index) {
        check(table[index] == lines[index], "a line's bytes");
    }
    const std::string expected = reference::literalLeetText(input, table);
    for (const transform::TransformPath* path : transform::availablePaths()) {
        check(transform::LeetTextBy(*path, input, table) == expected,
              "leet through the lookup equals the plain scan on every path");
    }
    return 0;
}
