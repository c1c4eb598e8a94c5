/*
 * Replaces bytes by pieces of up to 8 bytes, 64 input bytes at a time, using AVX-512 permutes and
 * compression. Plain code first turns the resolved leet table into compact lookup tables, or
 * declines when they can't hold it. The vector code then gives each input byte a fixed number of
 * output slots, fills them by lookup and squeezes out the unused ones. Sizing and writing read the
 * same tables, so the counted size matches the distance the writer advances.
 */
#include "WideLeet.h"

#include <algorithm>
#include <vector>

#if LETTERJIG_WIDE_VECTORS
#include <immintrin.h>

#include <cstdint>
#endif

namespace transform::wideleet {

std::optional<Tables> tablesFor(const std::array<std::string_view, 256>& replacements,
                                const std::array<bool, 256>& decided) {
    std::array<std::size_t, 256> lengths;
    for (int byte = 0; byte < 256; ++byte) {
        // An undecided byte counts as one byte long, because it is copied as itself.
        lengths[byte] = decided[byte] ? replacements[byte].size() : 1;
    }
    const std::size_t longest = *std::max_element(lengths.begin(), lengths.end());
    int slots = 1;
    while (static_cast<std::size_t>(slots) < longest) slots *= 2;
    // The writer is built for at most 8 slots; a longer piece leaves the table to another way of
    // computing.
    if (slots > 8) return std::nullopt;
    struct Class {
        bool itself;  // the class of the bytes that stand for themselves, one byte long
        std::string_view replacement;
        std::size_t length;
    };
    // The class of undecided bytes is there from the start, even if the table decides every byte.
    std::vector<Class> classes = {{true, {}, 1}};
    for (int byte = 0; byte < 256; ++byte) {
        // The itself class is skipped because its empty view would equal an empty replacement, and
        // a byte meant to vanish would then be copied.
        const auto isTheSame = [&](const Class& known) {
            return !known.itself && known.replacement == replacements[byte];
        };
        if (decided[byte] && std::none_of(classes.begin(), classes.end(), isTheSame)) {
            classes.push_back({false, replacements[byte], replacements[byte].size()});
        }
    }
    // With 8 slots this leaves room for 16 classes, the itself class among them; with 1 slot, for
    // 128.
    if (classes.size() * slots > 128) return std::nullopt;
    // Longest first, so the classes that fill a given slot are exactly the lowest numbers. The
    // replacements "4" and "|3" need 2 slots and give "|3" class 0, the itself class 1 and "4"
    // class 2.
    std::stable_sort(classes.begin(), classes.end(), [](const Class& left, const Class& right) {
        return left.length > right.length;
    });

    Tables tables;
    tables.slots = slots;
    for (std::size_t number = 0; number < classes.size(); ++number) {
        const Class& known = classes[number];
        // The bytes are copied, so the tables don't depend on the replacement views afterwards.
        // The itself class copies nothing here; its byte comes from the input at write time.
        std::copy(known.replacement.begin(), known.replacement.end(),
                  tables.pieceBytes.begin() + number * slots);
        if (known.itself) tables.itselfTimesSlots = static_cast<unsigned char>(number * slots);
    }
    // The bound is repeated across all 64 lanes so that one comparison covers a whole register. In
    // the example above, slot 0 has 3 longer classes and the bound 3 * 2 + 0 = 6, slot 1 has one
    // and the bound 1 * 2 + 1 = 3. Class 2 has the indexes 4 and 5: 4 is below 6 and used, 5 is
    // not below 3 and dropped.
    for (std::size_t lane = 0; lane < tables.slotBound.size(); ++lane) {
        const std::size_t slot = lane % slots;
        const auto longer = std::count_if(classes.begin(), classes.end(),
                                          [&](const Class& known) { return known.length > slot; });
        tables.slotBound[lane] = static_cast<unsigned char>(longer * slots + slot);
    }
    for (int byte = 0; byte < 256; ++byte) {
        // The search always finds a class, since every decided byte's replacement was added above.
        const auto found = std::find_if(classes.begin(), classes.end(), [&](const Class& known) {
            return decided[byte] ? !known.itself && known.replacement == replacements[byte]
                                 : known.itself;
        });
        tables.classTimesSlots[byte] =
            static_cast<unsigned char>((found - classes.begin()) * slots);
        tables.lengthOf[byte] = static_cast<unsigned char>(lengths[byte]);
    }
    return tables;
}

#if LETTERJIG_WIDE_VECTORS
namespace {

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
    // The permutes ignore the top bit, so both halves are looked up and the blend keeps the right
    // one: byte 228 reads entry 100 of the upper half, which is 128 + 100.
    const __m512i low = _mm512_permutex2var_epi8(table.quarters[0], bytes, table.quarters[1]);
    const __m512i high = _mm512_permutex2var_epi8(table.quarters[2], bytes, table.quarters[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(bytes), low, high);
}

LETTERJIG_WIDE std::size_t sizeOfBlocks(const unsigned char* input, std::size_t blocks,
                                        const Tables& tables) {
    const WideByteTable lengths = wideByteTable(tables.lengthOf);
    __m512i sums = _mm512_setzero_si512();
    for (std::size_t block = 0; block < blocks; ++block, input += blockSize) {
        const __m512i bytes = _mm512_loadu_si512(input);
        // The sum of absolute differences from zero adds each group of 8 lengths into a 64-bit
        // lane, so the byte-sized lengths can't overflow.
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
constexpr std::array<std::array<unsigned char, blockSize>, Slots> repeatPatterns() {
    constexpr int bytesPerStore = static_cast<int>(blockSize) / Slots;
    std::array<std::array<unsigned char, blockSize>, Slots> patterns{};
    for (int store = 0; store < Slots; ++store) {
        for (std::size_t lane = 0; lane < blockSize; ++lane) {
            // With 4 slots a store covers 16 input bytes, so lane 5 of store 1 takes input byte 16
            // + 5 / 4 = 17.
            patterns[store][lane] =
                static_cast<unsigned char>(store * bytesPerStore + static_cast<int>(lane) / Slots);
        }
    }
    return patterns;
}

// Each block yields Slots stores. Every store spreads its share of the input over the lanes, looks
// up a candidate byte for each lane, then keeps only the lanes within their piece. Input order is
// preserved because lanes and stores both run upward.
template <int Slots>
LETTERJIG_WIDE char* writeBlocks(const unsigned char* input, std::size_t blocks, char* out,
                                 const Tables& tables) {
    static constexpr auto repeat = repeatPatterns<Slots>();
    static constexpr auto slotOfLane = [] {
        std::array<unsigned char, blockSize> slots{};
        for (std::size_t lane = 0; lane < blockSize; ++lane) slots[lane] = lane % Slots;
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
    for (std::size_t block = 0; block < blocks; ++block, input += blockSize) {
        const __m512i bytes = _mm512_loadu_si512(input);
        const __m512i classOfByte = lookUp(classes, bytes);
#pragma GCC unroll 8
        for (int store = 0; store < Slots; ++store) {
            // the zero-masking form with every lane kept: GCC 12 warns of the undefined
            // register behind the plain form
            const __m512i classOfLane =
                _mm512_maskz_permutexvar_epi8(~0ULL, patterns[store], classOfByte);
            // An OR serves as the addition: the class is a multiple of Slots, a power of two, so
            // its low bits are clear.
            const __m512i index = _mm512_or_si512(classOfLane, slots);
            __m512i piece = _mm512_permutex2var_epi8(pieces0, index, pieces1);
            // Lanes of the itself class take the input byte in place of the table's; only their
            // slot 0 survives the bound.
            piece = _mm512_mask_permutexvar_epi8(piece, _mm512_cmpeq_epi8_mask(classOfLane, itself),
                                                 patterns[store], bytes);
            // The comparison must be unsigned, as a bound can reach 128 and more. An empty
            // replacement lies below no bound, so its byte disappears.
            const __mmask64 used = _mm512_cmplt_epu8_mask(index, bounds);
            // All 64 bytes are stored, but `out` advances only past the used ones, and the next
            // store overwrites the zeros behind them.
            _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(used, piece));
            out += _mm_popcnt_u64(used);
        }
    }
    return out;
}

}  // namespace

// Runs AVX-512 instructions without asking the processor, so the caller must have found the wide
// path available first. The same holds for `write`.
std::size_t outputSize(const unsigned char* input, std::size_t blocks, const Tables& tables) {
    return sizeOfBlocks(input, blocks, tables);
}

char* write(const unsigned char* input, std::size_t blocks, char* out, const Tables& tables) {
    switch (tables.slots) {
        case 1:
            return writeBlocks<1>(input, blocks, out, tables);
        case 2:
            return writeBlocks<2>(input, blocks, out, tables);
        case 4:
            return writeBlocks<4>(input, blocks, out, tables);
        // tablesFor gives only 1, 2, 4 or 8 slots, so this is the case of 8.
        default:
            return writeBlocks<8>(input, blocks, out, tables);
    }
}
#endif

}  // namespace transform::wideleet
