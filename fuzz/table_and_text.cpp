// Table file bytes and an input text: the loader's lines must be those of the line rules on the
// text that the bytes hold, and leet substitution through the lookup must be that of the plain
// scan.
#include <unistd.h>

#include <cstdint>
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

struct TableAndInput {
    std::string tableBytes;
    std::string input;
};

// The table file's bytes run to the first backslash that isn't doubled, a doubled one standing
// for one, and the input is what follows: the split of libFuzzer's FuzzedDataProvider (a random
// length string of at most the whole size, then the rest), written out so that the checks build
// with any compiler, without libFuzzer, and the corpus keeps its meaning.
TableAndInput split(const std::uint8_t* data, std::size_t size) {
    TableAndInput parts;
    std::size_t index = 0;
    while (index < size) {
        char next = static_cast<char>(data[index++]);
        if (next == '\\' && index < size) {
            next = static_cast<char>(data[index++]);
            if (next != '\\') break;
        }
        parts.tableBytes += next;
    }
    parts.input.assign(reinterpret_cast<const char*>(data) + index, size - index);
    return parts;
}

// A folder of its own for the table file, removed when the process ends: the replay of the corpus
// runs with every test run.
class TableFolder {
  public:
    TableFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "letterjig-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder_ = pattern;
    }
    TableFolder(const TableFolder&) = delete;
    TableFolder& operator=(const TableFolder&) = delete;
    ~TableFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path file() const { return folder_ / "LeetTable.txt"; }

  private:
    std::filesystem::path folder_;
};

const std::filesystem::path& tableFile() {
    static const TableFolder folder;
    static const std::filesystem::path path = folder.file();
    return path;
}

}  // namespace

using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [tableBytes, input] = split(data, size);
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
