// Leet substitution on the AVX-512 VBMI2 path: whole blocks of 64 input bytes at a time.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "../KernelWriter.h"
#include "Avx512Vbmi2Kernels.h"

#if LETTERJIG_AVX512VBMI2_BUILT
#include <immintrin.h>

namespace transform::avx512vbmi2 {
namespace {

constexpr std::size_t bytesPerBlock = 64;

// The table as this path reads it. Every input byte is given the same number of output
// bytes, its slots, as many as the longest piece needs; the slots past a byte's own piece are
// left unused and squeezed out when the block is stored. A byte's piece is found through its
// class: one for each distinct replacement, and one for the bytes that stand for themselves. A
// permute looks up 128 bytes, so classes times slots must stay within 128. The classes are
// numbered from the longest piece down, so that a slot is used exactly where its index,
// class * slots + slot, is below that slot's bound: the number of classes longer than the slot,
// times slots, plus the slot.
struct Tables {
    int slots = 1;  // 1, 2, 4 or 8
    std::array<unsigned char, 256> classTimesSlots{};
    std::array<unsigned char, 128> pieceBytes{};  // at class * slots + slot
    std::array<unsigned char, 64> slotBound{};    // by lane: the lane's slot's bound
    unsigned char itselfTimesSlots = 0;           // the class of bytes that stand for themselves
};

// Nothing where a piece is longer than 8 bytes or the distinct replacements are too many for one
// lookup.
std::optional<Tables> tablesFor(const LeetPieces& pieces) {
    const LeetClasses found = leetClassesOf(pieces);
    const std::vector<std::string_view>& replacements = found.replacements;
    // The bytes that stand for themselves are one more class, of one byte, the first of those of
    // one byte; the replacements from there on come one class later.
    const std::size_t itself =
        std::count_if(replacements.begin(), replacements.end(),
                      [](std::string_view replacement) { return replacement.size() > 1; });
    const auto classOfReplacement = [itself](std::size_t index) {
        return index < itself ? index : index + 1;
    };
    const std::size_t classes = replacements.size() + 1;
    const std::size_t longest =
        replacements.empty() ? 1 : std::max<std::size_t>(replacements.front().size(), 1);
    int slots = 1;
    while (static_cast<std::size_t>(slots) < longest) slots *= 2;
    if (slots > 8 || classes * slots > 128) return std::nullopt;

    Tables tables;
    tables.slots = slots;
    tables.itselfTimesSlots = static_cast<unsigned char>(itself * slots);
    for (std::size_t index = 0; index < replacements.size(); ++index) {
        std::copy(replacements[index].begin(), replacements[index].end(),
                  tables.pieceBytes.begin() + classOfReplacement(index) * slots);
    }
    for (std::size_t lane = 0; lane < tables.slotBound.size(); ++lane) {
        const std::size_t slot = lane % slots;
        const std::size_t longer = std::count_if(replacements.begin(), replacements.end(),
                                                 [slot](std::string_view replacement) {
                                                     return replacement.size() > slot;
                                                 }) +
                                   (slot == 0 ? 1 : 0);  // the byte itself fills slot 0
        tables.slotBound[lane] = static_cast<unsigned char>(longer * slots + slot);
    }
    for (int byte = 0; byte < 256; ++byte) {
        const std::size_t index = found.classOf[byte];
        const std::size_t number =
            index == replacements.size() ? itself : classOfReplacement(index);
        tables.classTimesSlots[byte] = static_cast<unsigned char>(number * slots);
    }
    return tables;
}

// The table as the faster kernel reads it, where it fits. A byte's first output byte, its
// replacement's first or the byte itself, is found once for each input byte, and the permute that
// finds a lane's byte looks up the rest of the pieces in one register and those first bytes in
// the other: one permute fewer for each store. The classes are numbered as above; a class's bytes
// from the second on lie from class * stride, stride being the slots less the first.
struct FirstApartTables {
    int slots = 1;  // 1, 2, 4 or 8
    std::array<unsigned char, 256> classTimesStride{};
    std::array<unsigned char, 128> firstBytes{};  // at class * stride
    std::array<unsigned char, 64> restBytes{};    // at class * stride + slot - 1
    std::array<unsigned char, 64> slotBound{};    // by lane: the lane's slot's bound, times stride
    unsigned char itselfTimesStride = 0;
};

// Nothing where a piece is longer than 8 bytes or the classes don't fit the lookups: the pieces'
// bytes after the first must fit 64 bytes, and the classes times stride 128.
std::optional<FirstApartTables> firstApartTablesFor(const LeetPieces& pieces) {
    const std::optional<Tables> tables = tablesFor(pieces);
    if (!tables) return std::nullopt;
    const LeetClasses found = leetClassesOf(pieces);
    const std::vector<std::string_view>& replacements = found.replacements;
    const std::size_t slots = static_cast<std::size_t>(tables->slots);
    const std::size_t stride = std::max<std::size_t>(slots - 1, 1);
    const std::size_t itself = tables->itselfTimesSlots / slots;
    const std::size_t classes = replacements.size() + 1;
    const auto numberOf = [itself](std::size_t index) {
        return index < itself ? index : index + 1;
    };
    if (classes * stride > 128) return std::nullopt;
    for (std::size_t index = 0; index < itself; ++index) {
        // the piece's last byte; the classes before the bytes that stand for themselves are
        // those longer than one byte
        if (numberOf(index) * stride + replacements[index].size() - 1 > 64) return std::nullopt;
    }

    FirstApartTables made;
    made.slots = tables->slots;
    made.itselfTimesStride = static_cast<unsigned char>(itself * stride);
    for (std::size_t index = 0; index < replacements.size(); ++index) {
        const std::string_view replacement = replacements[index];
        const std::size_t at = numberOf(index) * stride;
        if (!replacement.empty()) made.firstBytes[at] = static_cast<unsigned char>(replacement[0]);
        for (std::size_t slot = 1; slot < replacement.size(); ++slot) {
            made.restBytes[at + slot - 1] = static_cast<unsigned char>(replacement[slot]);
        }
    }
    for (std::size_t lane = 0; lane < made.slotBound.size(); ++lane) {
        made.slotBound[lane] = static_cast<unsigned char>(tables->slotBound[lane] / slots * stride);
    }
    for (int byte = 0; byte < 256; ++byte) {
        made.classTimesStride[byte] =
            static_cast<unsigned char>(tables->classTimesSlots[byte] / slots * stride);
    }
    return made;
}

// A table of 256 bytes in four registers: a permute looks up 7 bits in two of them, and the
// byte's top bit picks which two.
struct ByteTable {
    __m512i quarters[4];
};

LETTERJIG_AVX512VBMI2 inline ByteTable byteTable(const std::array<unsigned char, 256>& bytes) {
    return {{_mm512_loadu_si512(bytes.data()), _mm512_loadu_si512(bytes.data() + 64),
             _mm512_loadu_si512(bytes.data() + 128), _mm512_loadu_si512(bytes.data() + 192)}};
}

LETTERJIG_AVX512VBMI2 inline __m512i lookUp(const ByteTable& table, __m512i bytes) {
    const __m512i low = _mm512_permutex2var_epi8(table.quarters[0], bytes, table.quarters[1]);
    const __m512i high = _mm512_permutex2var_epi8(table.quarters[2], bytes, table.quarters[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(bytes), low, high);
}

// Store k of a block holds the input bytes from k * 64 / Slots on, each repeated over its slots.
template <int Slots>
constexpr std::array<std::array<unsigned char, bytesPerBlock>, Slots> repeatPatterns() {
    constexpr int bytesPerStore = static_cast<int>(bytesPerBlock) / Slots;
    std::array<std::array<unsigned char, bytesPerBlock>, Slots> patterns{};
    for (int store = 0; store < Slots; ++store) {
        for (std::size_t lane = 0; lane < bytesPerBlock; ++lane) {
            patterns[store][lane] =
                static_cast<unsigned char>(store * bytesPerStore + static_cast<int>(lane) / Slots);
        }
    }
    return patterns;
}

template <int Slots>
LETTERJIG_AVX512VBMI2 char* writeBlocks(const unsigned char* input, std::size_t blocks, char* out,
                                        const Tables& tables) {
    static constexpr auto repeat = repeatPatterns<Slots>();
    static constexpr auto slotOfLane = [] {
        std::array<unsigned char, bytesPerBlock> slots{};
        for (std::size_t lane = 0; lane < bytesPerBlock; ++lane) slots[lane] = lane % Slots;
        return slots;
    }();

    const ByteTable classes = byteTable(tables.classTimesSlots);
    const __m512i pieces0 = _mm512_loadu_si512(tables.pieceBytes.data());
    const __m512i pieces1 = _mm512_loadu_si512(tables.pieceBytes.data() + 64);
    const __m512i bounds = _mm512_loadu_si512(tables.slotBound.data());
    const __m512i itself = _mm512_set1_epi8(static_cast<char>(tables.itselfTimesSlots));
    const __m512i slots = _mm512_loadu_si512(slotOfLane.data());
    __m512i patterns[Slots];
    for (int store = 0; store < Slots; ++store) {
        patterns[store] = _mm512_loadu_si512(repeat[store].data());
    }
    for (std::size_t block = 0; block < blocks; ++block, input += bytesPerBlock) {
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

// Store k's lanes, by slot: the first slots take the first bytes, from 64 on in the lookup, at
// their input byte's position; the others the rest, at slot - 1 past their class's.
template <int Slots>
constexpr std::array<std::array<unsigned char, bytesPerBlock>, Slots> firstPositions() {
    std::array<std::array<unsigned char, bytesPerBlock>, Slots> positions{};
    const auto repeat = repeatPatterns<Slots>();
    for (int store = 0; store < Slots; ++store) {
        for (std::size_t lane = 0; lane < bytesPerBlock; ++lane) {
            positions[store][lane] = lane % Slots == 0
                                         ? static_cast<unsigned char>(64 + repeat[store][lane])
                                         : static_cast<unsigned char>(lane % Slots - 1);
        }
    }
    return positions;
}

template <int Slots>
LETTERJIG_AVX512VBMI2 char* writeFirstApart(const unsigned char* input, std::size_t blocks,
                                            char* out, const FirstApartTables& tables) {
    static constexpr auto repeat = repeatPatterns<Slots>();
    static constexpr auto positions = firstPositions<Slots>();
    constexpr __mmask64 firstSlots = ~0ULL / ((1ULL << Slots) - 1);

    const ByteTable classes = byteTable(tables.classTimesStride);
    const __m512i firsts0 = _mm512_loadu_si512(tables.firstBytes.data());
    const __m512i firsts1 = _mm512_loadu_si512(tables.firstBytes.data() + 64);
    const __m512i rest = _mm512_loadu_si512(tables.restBytes.data());
    const __m512i bounds = _mm512_loadu_si512(tables.slotBound.data());
    const __m512i itself = _mm512_set1_epi8(static_cast<char>(tables.itselfTimesStride));
    __m512i patterns[Slots];
    __m512i lanePositions[Slots];
    for (int store = 0; store < Slots; ++store) {
        patterns[store] = _mm512_loadu_si512(repeat[store].data());
        lanePositions[store] = _mm512_loadu_si512(positions[store].data());
    }
    for (std::size_t block = 0; block < blocks; ++block, input += bytesPerBlock) {
        const __m512i bytes = _mm512_loadu_si512(input);
        const __m512i classOfByte = lookUp(classes, bytes);
        const __m512i first =
            _mm512_mask_blend_epi8(_mm512_cmpeq_epi8_mask(classOfByte, itself),
                                   _mm512_permutex2var_epi8(firsts0, classOfByte, firsts1), bytes);
        if constexpr (Slots == 1) {
            const __mmask64 used = _mm512_cmplt_epu8_mask(classOfByte, bounds);
            _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(used, first));
            out += _mm_popcnt_u64(used);
        } else {
#pragma GCC unroll 8
            for (int store = 0; store < Slots; ++store) {
                // the zero-masking form with every lane kept: GCC 12 warns of the undefined
                // register behind the plain form
                const __m512i classOfLane =
                    _mm512_maskz_permutexvar_epi8(~0ULL, patterns[store], classOfByte);
                const __m512i index = _mm512_mask_blend_epi8(
                    firstSlots, _mm512_add_epi8(classOfLane, lanePositions[store]),
                    lanePositions[store]);
                const __m512i piece = _mm512_permutex2var_epi8(rest, index, first);
                const __mmask64 used = _mm512_cmplt_epu8_mask(classOfLane, bounds);
                _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(used, piece));
                out += _mm_popcnt_u64(used);
            }
        }
    }
    return out;
}

static_assert(bytesPerBlock <= leetWriterRoom, "each store writes a whole block");

}  // namespace

std::unique_ptr<LeetBlockWriter> leetWriter(const LeetPieces& pieces) {
    if (const std::optional<FirstApartTables> tables = firstApartTablesFor(pieces)) {
        const int slots = tables->slots;
        return std::make_unique<KernelWriter<FirstApartTables, bytesPerBlock>>(
            *tables, slots == 1   ? writeFirstApart<1>
                     : slots == 2 ? writeFirstApart<2>
                     : slots == 4 ? writeFirstApart<4>
                                  : writeFirstApart<8>);
    }
    const std::optional<Tables> tables = tablesFor(pieces);
    if (!tables) return nullptr;
    const int slots = tables->slots;
    return std::make_unique<KernelWriter<Tables, bytesPerBlock>>(*tables,
                                                                 slots == 1   ? writeBlocks<1>
                                                                 : slots == 2 ? writeBlocks<2>
                                                                 : slots == 4 ? writeBlocks<4>
                                                                              : writeBlocks<8>);
}

}  // namespace transform::avx512vbmi2
#endif
