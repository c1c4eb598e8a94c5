#include "Leet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "LeetPieces.h"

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

}  // namespace

LeetPieces leetPiecesOf(const TStringList& table) {
    LeetPieces pieces;
    std::size_t bytesDecided = 0;
    for (std::size_t index = 0; index < table.count() && bytesDecided < 256; ++index) {
        const LeetLine line = leetLineOf(table[index]);
        for (std::string_view key : {line.firstKey, line.secondKey}) {
            // The first matching line wins: a byte once decided is never taken again.
            if (!key.empty() && !pieces.decided[static_cast<unsigned char>(key.front())]) {
                const auto byte = static_cast<unsigned char>(key.front());
                pieces.replacements[byte] = line.replacement;
                pieces.decided[byte] = true;
                ++bytesDecided;
            }
        }
    }
    return pieces;
}

namespace {

// The table resolved for every byte at once: the same answer as scanning the lines from the
// first for each byte, at a cost that doesn't grow with the table. Each byte's piece, its
// replacement or the byte itself, is kept in one 8-byte word, so that most bytes cost one
// 8-byte store; the output has room behind its end. Longer replacements are copied as they are.
// Where a vector path can take the table, its writer writes the whole blocks, and the bytes
// after the last whole block go the word's way.
static_assert(sizeof(std::uint64_t) <= leetWriterRoom, "a word's store stays within the room");

// The size of a text that holds `count` bytes and the writers' room behind them; where no text
// can hold them, the output can't be had, as when the memory runs out.
std::size_t roomFor(std::size_t count) {
    std::size_t room = 0;
    if (__builtin_add_overflow(count, leetWriterRoom, &room) || room > Text().max_size()) {
        throw std::bad_alloc();
    }
    return room;
}

class LeetLookup {
  public:
    LeetLookup(const TStringList& table, const TransformPath& path) {
        const LeetPieces pieces = leetPiecesOf(table);
        for (int byte = 0; byte < 256; ++byte) {
            if (!pieces.decided[byte]) {
                const char itself = static_cast<char>(byte);
                std::memcpy(&words_[byte], &itself, 1);
                lengths_[byte] = 1;
                continue;
            }
            const std::string_view replacement = pieces.replacements[byte];
            lengths_[byte] = replacement.size();
            // an empty replacement may have no bytes to point at
            if (!replacement.empty()) {
                std::memcpy(&words_[byte], replacement.data(),
                            std::min(replacement.size(), sizeof(std::uint64_t)));
            }
        }
        longest_ = *std::max_element(lengths_.begin(), lengths_.end());
        replacements_ = pieces.replacements;
        writer_ = path.leetWriter(pieces);
    }

    Text apply(const Text& source) const {
        const auto* in = reinterpret_cast<const unsigned char*>(source.data());
        const std::size_t size = source.size();
        const LeetBlockWriter* const writer = writer_.get();
        const auto write = [&](char* const begin, std::size_t) {
            char* out = begin;
            const unsigned char* rest = in;
            const std::size_t blocks = writer != nullptr ? size / writer->blockSize() : 0;
            if (blocks != 0) {
                out = writer->write(in, blocks, out);
                rest += blocks * writer->blockSize();
            }
            return static_cast<std::size_t>(writePieces(rest, in + size, out) - begin);
        };
        Text result;
        // Where every piece fits a word, the result is written in one pass into room for the
        // longest output it could have; the part of that room the output doesn't reach is never
        // written, so that the system gives it no memory. Elsewhere, and where that room can't be
        // had, the size of the output is counted first. Every size is counted with a check: on a
        // 32-bit system a long replacement and a short input pass what a size can count.
        std::size_t longestOutput = 0;
        if (longest_ <= sizeof(std::uint64_t) &&
            !__builtin_mul_overflow(size, longest_, &longestOutput)) {
            try {
                result.resize_and_overwrite(roomFor(longestOutput), write);
                return result;
            } catch (const std::bad_alloc&) {
            }
        }
        std::size_t exactSize = 0;
        for (std::size_t index = 0; index < size; ++index) {
            if (__builtin_add_overflow(exactSize, lengths_[in[index]], &exactSize)) {
                throw std::bad_alloc();
            }
        }
        result.resize_and_overwrite(roomFor(exactSize), write);
        return result;
    }

  private:
    char* writePieces(const unsigned char* input, const unsigned char* const end, char* out) const {
        // locals, the byte among them, since every store through `out` might otherwise change
        // what they read
        const std::uint64_t* words = words_.data();
        const std::size_t* lengths = lengths_.data();
        if (longest_ <= sizeof(std::uint64_t)) {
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
                    std::memcpy(out, &words[byte], sizeof(std::uint64_t));
                    out += lengths[byte];
                }
            }
            for (; input != end; ++input) {
                const unsigned char byte = *input;
                std::memcpy(out, &words[byte], sizeof(std::uint64_t));
                out += lengths[byte];
            }
            return out;
        }
        for (; input != end; ++input) {
            const unsigned char byte = *input;
            const std::size_t length = lengths[byte];
            if (length <= sizeof(std::uint64_t)) {
                std::memcpy(out, &words[byte], sizeof(std::uint64_t));
            } else {
                std::memcpy(out, replacements_[byte].data(), length);
            }
            out += length;
        }
        return out;
    }

    std::array<std::string_view, 256> replacements_{};
    std::array<std::uint64_t, 256> words_{};
    std::array<std::size_t, 256> lengths_{};
    std::size_t longest_ = 0;
    std::unique_ptr<LeetBlockWriter> writer_;  // none where the path can't take the table
};

// The program's table never changes once loaded, and the program takes one path, so each thread
// keeps the last lookup it resolved for as long as its table's revision and its path hold; a
// lookup for another table or path takes its place.
const LeetLookup& lookupOf(const TStringList& table, const TransformPath& path) {
    thread_local std::uint64_t revision = 0;
    thread_local const TransformPath* lookupPath = nullptr;
    thread_local std::unique_ptr<LeetLookup> lookup;
    if (lookup == nullptr || revision != table.revision() || lookupPath != &path) {
        lookup = std::make_unique<LeetLookup>(table, path);
        revision = table.revision();
        lookupPath = &path;
    }
    return *lookup;
}

}  // namespace

Text LeetTextBy(const TransformPath& path, const Text& source, const TStringList& table) {
    if (table.count() == 0) {
        return Text();
    }
    return lookupOf(table, path).apply(source);
}

Text LeetText(const Text& source, const TStringList& table) {
    return LeetTextBy(fastestPath(), source, table);
}

Text LeetText(const Text& source) {
    static const TStringList noTable;
    return LeetText(source, LeetTable ? *LeetTable : noTable);
}

}  // namespace transform
