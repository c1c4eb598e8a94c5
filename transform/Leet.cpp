#include "Leet.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace transform {

std::unique_ptr<TStringList> LeetTable;

void loadLeetTable(TStringList& table) { table.loadFromFile(LeetTableFileName); }

namespace {

// A table line's pieces by byte position: the first key at 1, the second key at 3, the
// replacement from 5 to the end of the line. Bytes 2 and 4 are never read, and a piece that a
// short line doesn't reach is empty.
struct LeetLine {
    std::string_view firstKey;
    std::string_view secondKey;
    std::string_view replacement;
};

LeetLine leetLineOf(std::string_view line) {
    using platform::clampedPiece;
    return {clampedPiece(line, 1, 1), clampedPiece(line, 3, 1),
            clampedPiece(line, 5, std::string_view::npos)};
}

// The table resolved for every byte at once: the same answer as scanning the lines from the
// first for each byte, at a cost that doesn't grow with the table.
class LeetLookup {
  public:
    explicit LeetLookup(const TStringList& table) {
        std::size_t bytesDecided = 0;
        for (std::size_t index = 0; index < table.count() && bytesDecided < 256; ++index) {
            const LeetLine line = leetLineOf(table[index]);
            for (std::string_view key : {line.firstKey, line.secondKey}) {
                // The first matching line wins: a byte once decided is never taken again.
                if (!key.empty() && !matched_[static_cast<unsigned char>(key.front())]) {
                    const auto byte = static_cast<unsigned char>(key.front());
                    replacements_[byte] = line.replacement;
                    matched_[byte] = true;
                    ++bytesDecided;
                }
            }
        }
    }

    Text apply(const Text& source) const {
        // Each byte's piece, its replacement or the byte itself, stands padded to a fixed width,
        // so that most bytes cost one fixed-size copy; the output has room for the padding
        // behind its end. Longer replacements are copied as they are.
        struct Piece {
            char bytes[16] = {};
        };
        std::array<Piece, 256> pieces;
        std::array<std::size_t, 256> lengths{};
        for (int byte = 0; byte < 256; ++byte) {
            if (!matched_[byte]) {
                pieces[byte].bytes[0] = static_cast<char>(byte);
                lengths[byte] = 1;
            } else {
                lengths[byte] = replacements_[byte].size();
                // an empty replacement may have no bytes to point at
                if (lengths[byte] > 0) {
                    std::memcpy(pieces[byte].bytes, replacements_[byte].data(),
                                std::min(lengths[byte], sizeof(Piece)));
                }
            }
        }
        std::size_t resultSize = 0;
        for (const char byte : source) {
            resultSize += lengths[static_cast<unsigned char>(byte)];
        }
        Text result(resultSize + sizeof(Piece), '\0');
        char* out = result.data();
        for (const char byte : source) {
            const auto index = static_cast<unsigned char>(byte);
            const std::size_t length = lengths[index];
            if (length <= sizeof(Piece)) {
                std::memcpy(out, pieces[index].bytes, sizeof(Piece));
            } else {
                std::memcpy(out, replacements_[index].data(), length);
            }
            out += length;
        }
        result.resize(resultSize);
        return result;
    }

  private:
    std::array<std::string_view, 256> replacements_{};
    std::array<bool, 256> matched_{};
};

}  // namespace

Text LeetText(const Text& source, const TStringList& table) {
    if (table.count() == 0) {
        return Text();
    }
    return LeetLookup(table).apply(source);
}

Text LeetText(const Text& source) {
    static const TStringList noTable;
    return LeetText(source, LeetTable ? *LeetTable : noTable);
}

}  // namespace transform
