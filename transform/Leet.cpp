#include "Leet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if LETTERJIG_WIDE_VECTORS
#include <immintrin.h>
#endif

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

constexpr std::size_t wideBlock = 64;

// The table as the wide path reads it. Every input byte is given the same number of output
// bytes, its slots, as many as the longest piece needs; the slots past a byte's own piece are
// left unused and squeezed out when the block is stored. A byte's piece is found through its
// class: one for each distinct replacement, and one for the bytes that stand for themselves. A
// permute looks up 128 bytes, so classes times slots must stay within 128. The classes are
// numbered from the longest piece down, so that a slot is used exactly where its index,
// class * slots + slot, is below that slot's bound: the number of classes longer than the slot,
// times slots, plus the slot.
struct WideLeetTables {
    int slots = 0;  // 0: the table doesn't fit, and the wide path isn't taken
    std::array<unsigned char, 256> classTimesSlots{};
    std::array<unsigned char, 128> pieceBytes{};  // at class * slots + slot
    std::array<unsigned char, 64> slotBound{};    // by lane: the lane's slot's bound
    unsigned char itselfTimesSlots = 0;           // the class of bytes that stand for themselves
    std::array<unsigned char, 256> lengthOf{};
};

#if LETTERJIG_WIDE_VECTORS
// A table of 256 bytes in four registers: a permute looks up 7 bits in two of them, and the
// byte's top bit picks which two.
struct WideByteTable {
    __m512i quarters[4];
};

LETTERJIG_WIDE inline WideByteTable wideByteTable(const std::array<unsigned char, 256>& bytes) {
    return {{_mm512_loadu_si512(bytes.data()), _mm512_loadu_si512(bytes.data() + 64),
             _mm512_loadu_si512(bytes.data() + 128), _mm512_loadu_si512(bytes.data() + 192)}};
}

LETTERJIG_WIDE inline __m512i lookUp(const WideByteTable& table, __m512i bytes) {
    const __m512i low = _mm512_permutex2var_epi8(table.quarters[0], bytes, table.quarters[1]);
    const __m512i high = _mm512_permutex2var_epi8(table.quarters[2], bytes, table.quarters[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(bytes), low, high);
}

// The output size of whole blocks of input.
LETTERJIG_WIDE std::size_t wideLeetSize(const unsigned char* input, std::size_t blocks,
                                        const WideLeetTables& tables) {
    const WideByteTable lengths = wideByteTable(tables.lengthOf);
    __m512i sums = _mm512_setzero_si512();
    for (std::size_t block = 0; block < blocks; ++block, input += wideBlock) {
        const __m512i bytes = _mm512_loadu_si512(input);
        sums =
            _mm512_add_epi64(sums, _mm512_sad_epu8(lookUp(lengths, bytes), _mm512_setzero_si512()));
    }
    std::uint64_t eight[8];
    _mm512_storeu_si512(eight, sums);
    std::uint64_t total = 0;
    for (std::uint64_t sum : eight) total += sum;
    return total;
}

// Store k of a block holds the input bytes from k * 64 / Slots on, each repeated over its slots.
template <int Slots>
constexpr std::array<std::array<unsigned char, wideBlock>, Slots> repeatPatterns() {
    constexpr int bytesPerStore = static_cast<int>(wideBlock) / Slots;
    std::array<std::array<unsigned char, wideBlock>, Slots> patterns{};
    for (int store = 0; store < Slots; ++store) {
        for (std::size_t lane = 0; lane < wideBlock; ++lane) {
            patterns[store][lane] =
                static_cast<unsigned char>(store * bytesPerStore + static_cast<int>(lane) / Slots);
        }
    }
    return patterns;
}

// Writes the pieces of whole blocks of input; each store writes a full register, so the output
// has room for one behind its end.
template <int Slots>
LETTERJIG_WIDE char* wideLeetWrite(const unsigned char* input, std::size_t blocks, char* out,
                                   const WideLeetTables& tables) {
    static constexpr auto repeat = repeatPatterns<Slots>();
    static constexpr auto slotOfLane = [] {
        std::array<unsigned char, wideBlock> slots{};
        for (std::size_t lane = 0; lane < wideBlock; ++lane) slots[lane] = lane % Slots;
        return slots;
    }();

    const WideByteTable classes = wideByteTable(tables.classTimesSlots);
    const __m512i pieces0 = _mm512_loadu_si512(tables.pieceBytes.data());
    const __m512i pieces1 = _mm512_loadu_si512(tables.pieceBytes.data() + 64);
    const __m512i bounds = _mm512_loadu_si512(tables.slotBound.data());
    const __m512i itself = _mm512_set1_epi8(static_cast<char>(tables.itselfTimesSlots));
    const __m512i slots = _mm512_loadu_si512(slotOfLane.data());
    __m512i patterns[Slots];
    for (int store = 0; store < Slots; ++store) {
        patterns[store] = _mm512_loadu_si512(repeat[store].data());
    }
    for (std::size_t block = 0; block < blocks; ++block, input += wideBlock) {
        const __m512i bytes = _mm512_loadu_si512(input);
        const __m512i classOfByte = lookUp(classes, bytes);
#pragma GCC unroll 8
        for (int store = 0; store < Slots; ++store) {
            // the zero-masking form with every lane kept: GCC 12 warns of the undefined
            // register behind the plain form
            const __m512i classOfLane =
                _mm512_maskz_permutexvar_epi8(~0ULL, patterns[store], classOfByte);
            const __m512i index = _mm512_or_si512(classOfLane, slots);
            __m512i piece = _mm512_permutex2var_epi8(pieces0, index, pieces1);
            piece = _mm512_mask_permutexvar_epi8(piece, _mm512_cmpeq_epi8_mask(classOfLane, itself),
                                                 patterns[store], bytes);
            const __mmask64 used = _mm512_cmplt_epu8_mask(index, bounds);
            _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(used, piece));
            out += _mm_popcnt_u64(used);
        }
    }
    return out;
}

char* wideLeetWriteBySlots(const unsigned char* input, std::size_t blocks, char* out,
                           const WideLeetTables& tables) {
    switch (tables.slots) {
        case 1:
            return wideLeetWrite<1>(input, blocks, out, tables);
        case 2:
            return wideLeetWrite<2>(input, blocks, out, tables);
        case 4:
            return wideLeetWrite<4>(input, blocks, out, tables);
        default:
            return wideLeetWrite<8>(input, blocks, out, tables);
    }
}
#endif

// The table resolved for every byte at once: the same answer as scanning the lines from the
// first for each byte, at a cost that doesn't grow with the table. Each byte's piece, its
// replacement or the byte itself, is kept in one 8-byte word, so that most bytes cost one
// 8-byte store; the output has room for a word behind its end. Longer replacements are copied
// as they are.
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
#if LETTERJIG_WIDE_VECTORS
        resolveWide(decided);
#endif
    }

    Text apply(const Text& source, VectorPath path) const {
        const auto* in = reinterpret_cast<const unsigned char*>(source.data());
        const std::size_t size = source.size();
        std::size_t blocks = 0;
        std::size_t resultSize = 0;
#if LETTERJIG_WIDE_VECTORS
        if (path == VectorPath::wide && wide_.slots != 0) {
            blocks = size / wideBlock;
            resultSize = wideLeetSize(in, blocks, wide_);
        }
#else
        (void)path;
#endif
        const unsigned char* const rest = in + blocks * wideBlock;
        for (const unsigned char* byte = rest; byte != in + size; ++byte) {
            resultSize += lengths_[*byte];
        }
        Text result;
        result.resize_and_overwrite(resultSize + wideBlock, [&](char* out, std::size_t) {
#if LETTERJIG_WIDE_VECTORS
            if (blocks != 0) out = wideLeetWriteBySlots(in, blocks, out, wide_);
#endif
            writePieces(rest, in + size, out);
            return resultSize;
        });
        return result;
    }

  private:
    void writePieces(const unsigned char* input, const unsigned char* const end, char* out) const {
        // locals, since every store through `out` might otherwise change what they read
        const std::uint64_t* pieces = pieces_.data();
        const std::size_t* lengths = lengths_.data();
        if (allShort_) {
            for (; input != end; ++input) {
                std::memcpy(out, &pieces[*input], sizeof(std::uint64_t));
                out += lengths[*input];
            }
            return;
        }
        for (; input != end; ++input) {
            const std::size_t length = lengths[*input];
            if (length <= sizeof(std::uint64_t)) {
                std::memcpy(out, &pieces[*input], sizeof(std::uint64_t));
            } else {
                std::memcpy(out, replacements_[*input].data(), length);
            }
            out += length;
        }
    }

    void resolveWide(const std::array<bool, 256>& decided) {
        const std::size_t longest = *std::max_element(lengths_.begin(), lengths_.end());
        int slots = 1;
        while (static_cast<std::size_t>(slots) < longest) slots *= 2;
        if (slots > 8) return;
        // the pieces of the classes; an empty view stands for the byte itself, one byte long
        std::vector<std::string_view> classes = {std::string_view()};
        for (int byte = 0; byte < 256; ++byte) {
            if (decided[byte] && std::find(classes.begin() + 1, classes.end(),
                                           replacements_[byte]) == classes.end()) {
                classes.push_back(replacements_[byte]);
            }
        }
        if (classes.size() * slots > 128) return;
        const auto lengthOfClass = [&](std::size_t index) {
            return index == 0 ? std::size_t{1} : classes[index].size();
        };
        std::vector<std::size_t> order(classes.size());
        for (std::size_t index = 0; index < order.size(); ++index) order[index] = index;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
            return lengthOfClass(left) > lengthOfClass(right);
        });
        std::vector<unsigned char> numberOf(classes.size());
        WideLeetTables tables;
        tables.slots = slots;
        for (std::size_t number = 0; number < order.size(); ++number) {
            numberOf[order[number]] = static_cast<unsigned char>(number * slots);
            const std::string_view piece = classes[order[number]];
            std::copy(piece.begin(), piece.end(), tables.pieceBytes.begin() + number * slots);
        }
        tables.itselfTimesSlots = numberOf[0];
        for (std::size_t lane = 0; lane < tables.slotBound.size(); ++lane) {
            const std::size_t slot = lane % slots;
            const auto longer = std::count_if(order.begin(), order.end(), [&](std::size_t index) {
                return lengthOfClass(index) > slot;
            });
            tables.slotBound[lane] = static_cast<unsigned char>(longer * slots + slot);
        }
        for (int byte = 0; byte < 256; ++byte) {
            tables.lengthOf[byte] = static_cast<unsigned char>(lengths_[byte]);
            if (!decided[byte]) {
                tables.classTimesSlots[byte] = numberOf[0];
                continue;
            }
            const auto found = std::find(classes.begin() + 1, classes.end(), replacements_[byte]);
            tables.classTimesSlots[byte] = numberOf[found - classes.begin()];
        }
        wide_ = tables;
    }

    std::array<std::string_view, 256> replacements_{};
    std::array<std::uint64_t, 256> pieces_{};
    std::array<std::size_t, 256> lengths_{};
    bool allShort_ = true;
    WideLeetTables wide_;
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
