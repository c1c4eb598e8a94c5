#include "Leet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "Avx2Leet.h"
#include "WideLeet.h"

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
// first for each byte, at a cost that doesn't grow with the table. Each byte's piece, its
// replacement or the byte itself, is kept in one 8-byte word, so that most bytes cost one
// 8-byte store; the output has room for a word behind its end. Longer replacements are copied
// as they are. Where the AVX2 or the wide path can take the table, its tables are resolved as
// well, and it writes the whole blocks of 32 or 64 bytes; the bytes after the last whole block
// go the word's way.
class LeetLookup {
  public:
    explicit LeetLookup(const TStringList& table) {
        std::array<bool, 256> decided{};
        std::size_t bytesDecided = 0;
        for (std::size_t index = 0; index < table.count() && bytesDecided < 256; ++index) {
            const LeetLine line = leetLineOf(table[index]);
            for (std::string_view key : {line.firstKey, line.secondKey}) {
                // The first matching line wins: a byte once decided is never taken again.
                if (!key.empty() && !decided[static_cast<unsigned char>(key.front())]) {
                    const auto byte = static_cast<unsigned char>(key.front());
                    replacements_[byte] = line.replacement;
                    decided[byte] = true;
                    ++bytesDecided;
                }
            }
        }
        for (int byte = 0; byte < 256; ++byte) {
            if (!decided[byte]) {
                const char itself = static_cast<char>(byte);
                std::memcpy(&pieces_[byte], &itself, 1);
                lengths_[byte] = 1;
                continue;
            }
            const std::string_view replacement = replacements_[byte];
            lengths_[byte] = replacement.size();
            allShort_ = allShort_ && replacement.size() <= sizeof(std::uint64_t);
            // an empty replacement may have no bytes to point at
            if (!replacement.empty()) {
                std::memcpy(&pieces_[byte], replacement.data(),
                            std::min(replacement.size(), sizeof(std::uint64_t)));
            }
        }
#if LETTERJIG_AVX2_VECTORS
        avx2_ = avx2leet::tablesFor(replacements_, decided);
#endif
#if LETTERJIG_WIDE_VECTORS
        wide_ = wideleet::tablesFor(replacements_, decided);
#endif
    }

    Text apply(const Text& source, VectorPath path) const {
        const auto* in = reinterpret_cast<const unsigned char*>(source.data());
        const std::size_t size = source.size();
        std::size_t blocks = 0;
        std::size_t blockSize = 0;
        std::size_t resultSize = 0;
#if LETTERJIG_WIDE_VECTORS
        if (path == VectorPath::wide && wide_) {
            blockSize = wideleet::blockSize;
            blocks = size / blockSize;
            resultSize = wideleet::outputSize(in, blocks, *wide_);
        }
#endif
#if LETTERJIG_AVX2_VECTORS
        if (path == VectorPath::avx2 && avx2_) {
            blockSize = avx2leet::blockSize;
            blocks = size / blockSize;
            resultSize = avx2leet::outputSize(in, blocks, *avx2_);
        }
#endif
        (void)path;
        const unsigned char* const rest = in + blocks * blockSize;
        for (const unsigned char* byte = rest; byte != in + size; ++byte) {
            resultSize += lengths_[*byte];
        }
        Text result;
        static_assert(avx2leet::room <= wideleet::blockSize &&
                      sizeof(std::uint64_t) <= wideleet::blockSize);
        result.resize_and_overwrite(resultSize + wideleet::blockSize, [&](char* out, std::size_t) {
#if LETTERJIG_WIDE_VECTORS
            if (blocks != 0 && path == VectorPath::wide)
                out = wideleet::write(in, blocks, out, *wide_);
#endif
#if LETTERJIG_AVX2_VECTORS
            if (blocks != 0 && path == VectorPath::avx2)
                out = avx2leet::write(in, blocks, out, *avx2_);
#endif
            writePieces(rest, in + size, out);
            return resultSize;
        });
        return result;
    }

  private:
    void writePieces(const unsigned char* input, const unsigned char* const end, char* out) const {
        // locals, the byte among them, since every store through `out` might otherwise change
        // what they read
        const std::uint64_t* pieces = pieces_.data();
        const std::size_t* lengths = lengths_.data();
        if (allShort_) {
            // the input a word of 8 bytes at a time: one load of it for every 8 stores
            for (; end - input >= 8; input += 8) {
                std::uint64_t word;
                std::memcpy(&word, input, sizeof word);
#pragma GCC unroll 8
                for (int shift = 0; shift < 64; shift += 8) {
                    // the first byte is the lowest only where the word is stored little end first
                    const unsigned char byte =
                        std::endian::native == std::endian::little
                            ? static_cast<unsigned char>(word >> shift)
                            : static_cast<unsigned char>(word >> (56 - shift));
                    std::memcpy(out, &pieces[byte], sizeof(std::uint64_t));
                    out += lengths[byte];
                }
            }
            for (; input != end; ++input) {
                const unsigned char byte = *input;
                std::memcpy(out, &pieces[byte], sizeof(std::uint64_t));
                out += lengths[byte];
            }
            return;
        }
        for (; input != end; ++input) {
            const unsigned char byte = *input;
            const std::size_t length = lengths[byte];
            if (length <= sizeof(std::uint64_t)) {
                std::memcpy(out, &pieces[byte], sizeof(std::uint64_t));
            } else {
                std::memcpy(out, replacements_[byte].data(), length);
            }
            out += length;
        }
    }

    std::array<std::string_view, 256> replacements_{};
    std::array<std::uint64_t, 256> pieces_{};
    std::array<std::size_t, 256> lengths_{};
    bool allShort_ = true;
    std::optional<avx2leet::Tables> avx2_;
    std::optional<wideleet::Tables> wide_;
};

// The program's table never changes once loaded, so its lookup is resolved once and kept for as
// long as the table's revision holds; any other table gets its own.
const LeetLookup& lookupOf(const TStringList& table) {
    thread_local std::uint64_t revision = 0;
    thread_local std::unique_ptr<LeetLookup> lookup;
    if (lookup == nullptr || revision != table.revision()) {
        lookup = std::make_unique<LeetLookup>(table);
        revision = table.revision();
    }
    return *lookup;
}

}  // namespace

Text LeetTextBy(VectorPath path, const Text& source, const TStringList& table) {
    if (table.count() == 0) {
        return Text();
    }
    return lookupOf(table).apply(source, path);
}

Text LeetText(const Text& source, const TStringList& table) {
    return LeetTextBy(fastestPath(), source, table);
}

Text LeetText(const Text& source) {
    static const TStringList noTable;
    return LeetText(source, LeetTable ? *LeetTable : noTable);
}

}  // namespace transform
