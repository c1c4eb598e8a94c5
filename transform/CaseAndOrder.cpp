#include "CaseAndOrder.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "VectorPaths.h"
#include "platform/text/CaseTable.h"
#include "platform/text/CodePage1252.h"

#if LETTERJIG_AVX2_VECTORS
#include <immintrin.h>
#endif

namespace transform {
namespace {

// The portable alternation takes whole blocks of 16 bytes, the width of the baseline's vector
// registers (SSE2, NEON), written with the compilers' portable vector types, since no library
// offers this loop.
using Block = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t blockSize = sizeof(Block);

constexpr Block lowerBit20 = {0x20, 0, 0x20, 0, 0x20, 0, 0x20, 0,
                              0x20, 0, 0x20, 0, 0x20, 0, 0x20, 0};
constexpr Block lowerBit10 = lowerBit20 >> 1;
constexpr Block yForms = {0xFF, 0x9F, 0xFF, 0x9F, 0xFF, 0x9F, 0xFF, 0x9F,
                          0xFF, 0x9F, 0xFF, 0x9F, 0xFF, 0x9F, 0xFF, 0x9F};

// The byte at `index` of a text in code page 1252, in the case that its place takes: index 0 is
// position 1, which is odd: lower case.
char alternatedAt(const char* source, std::size_t index) {
    const auto byte = static_cast<unsigned char>(source[index]);
    return static_cast<char>(index % 2 == 0 ? platform::codepage1252::lowerCaseOf(byte)
                                            : platform::codepage1252::upperCaseOf(byte));
}

// The alternating case of 16 bytes at a time, each block starting at an odd position, by the
// code page's pairs: most pairs differ in the bit 0x20 (A–Z, À–Þ but ×), Š Œ Ž in 0x10, and Ÿ
// and ÿ stand apart.
void alternate(const char* source, char* result, std::size_t size) {
    std::size_t index = 0;
    for (; index + blockSize <= size; index += blockSize) {
        Block bytes;
        std::memcpy(&bytes, source + index, blockSize);
        const Block folded = bytes | 0x20;
        const Block isLetter = (Block)((Block)(folded - 'a') < 26) |
                               ((Block)((Block)(folded - 0xE0) < 31) & (Block)(folded != 0xF7));
        Block alternated = isLetter ? (Block)((bytes & 0xDF) | lowerBit20) : bytes;
        // Š Œ Ž Ÿ and their partners lie in 0x8A–0x9F and at 0xFF: most blocks have none.
        const Block rare = (Block)((Block)(bytes - 0x8A) < 0x16) | (Block)(bytes == 0xFF);
        std::uint64_t rareWords[2];
        std::memcpy(rareWords, &rare, sizeof rareWords);
        if ((rareWords[0] | rareWords[1]) != 0) {
            const Block folded10 = bytes | 0x10;
            const Block isCaron =
                (Block)(folded10 == 0x9A) | (Block)(folded10 == 0x9C) | (Block)(folded10 == 0x9E);
            alternated = isCaron ? (Block)((bytes & 0xEF) | lowerBit10) : alternated;
            const Block isY = (Block)(bytes == 0x9F) | (Block)(bytes == 0xFF);
            alternated = isY ? yForms : alternated;
        }
        std::memcpy(result + index, &alternated, blockSize);
    }
    for (; index < size; ++index) result[index] = alternatedAt(source, index);
}

// Words of 8 bytes, each with its bytes swapped: one instruction on most processors, where the
// baseline has no byte shuffle.
void reverse(const char* source, char* result, std::size_t size) {
    std::size_t index = 0;
    for (; index + sizeof(std::uint64_t) <= size; index += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, source + size - index - sizeof word, sizeof word);
        word = __builtin_bswap64(word);
        std::memcpy(result + index, &word, sizeof word);
    }
    for (; index < size; ++index) {
        result[index] = source[size - 1 - index];
    }
}

// Any code page other than 1252: the system's table, byte by byte.
void alternateByTable(const char* source, char* result, std::size_t size,
                      const platform::CaseTable& table) {
    for (std::size_t index = 0; index < size; ++index) {
        const auto byte = static_cast<unsigned char>(source[index]);
        result[index] = static_cast<char>(index % 2 == 0 ? table.lower[byte] : table.upper[byte]);
    }
}

#if LETTERJIG_AVX2_VECTORS
constexpr std::size_t avx2Block = sizeof(__m256i);

// The alternating case of code page 1252, a block of 32 bytes. A byte's high and low nibble each
// look up a set of bits, one for each row of upper-case letters whose case is the bit 0x20
// (rows 4, 5, C and D, each with its own columns); a byte is such a letter where the two sets
// meet. At an odd index, which takes the upper case, the high nibble is looked up with the bit
// 0x20 of the byte turned round, so that there the lower-case letters meet instead: either way
// the letters found are those whose case bit must turn. The block leaves Š Œ Ž Ÿ and their
// partners (rows 8 and 9, columns A, C, E and F, looked up as rows A and B at odd indexes) and
// ÿ at an odd index (row D, column F, where ß lies at even indexes) to the table, and marks
// them in `rare`; the bits that count there depend on the index as well.
LETTERJIG_AVX2 inline __m256i alternated(__m256i bytes, __m256i& rare) {
    const __m256i rowBits = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(0, 0, 0, 0, 1, 2, 0, 0, 0x10, 0x10, 0x40, 0x40, 4, 8 | 0x20, 0, 0));
    const __m256i columnBits = _mm256_broadcastsi128_si256(_mm_setr_epi8(
        14, 15, 15, 15, 15, 15, 15, 7, 15, 15, 15 | 0x50, 13, 13 | 0x50, 13, 13 | 0x50, 5 | 0x70));
    // any of the four rows' bits: the case bit
    const __m256i caseBitOf =
        _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
                                                  0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20));
    // index 0 is position 1, which is odd: lower case; the odd indexes take the upper case
    const __m256i otherCaseAtOddIndexes = _mm256_set1_epi16(0x0200);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i low = _mm256_and_si256(bytes, nibble);
    const __m256i high = _mm256_xor_si256(_mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble),
                                          otherCaseAtOddIndexes);
    const __m256i sets =
        _mm256_and_si256(_mm256_shuffle_epi8(columnBits, low), _mm256_shuffle_epi8(rowBits, high));
    rare = _mm256_or_si256(rare, sets);
    return _mm256_xor_si256(bytes, _mm256_shuffle_epi8(caseBitOf, sets));
}

// the bits of the rare letters at even and at odd indexes
LETTERJIG_AVX2 inline __m256i rareBits() { return _mm256_set1_epi16(0x6010); }

LETTERJIG_AVX2 inline std::uint32_t rareBytesOf(__m256i sets) {
    const __m256i none =
        _mm256_cmpeq_epi8(_mm256_and_si256(sets, rareBits()), _mm256_setzero_si256());
    return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(none));
}

LETTERJIG_AVX2
void alternateAvx2(const char* source, char* result, std::size_t size) {
    std::size_t index = 0;
    // two blocks at a time, which share the test for the rare letters
    for (; index + 2 * avx2Block <= size; index += 2 * avx2Block) {
        __m256i rare0 = _mm256_setzero_si256(), rare1 = _mm256_setzero_si256();
        const __m256i* in = reinterpret_cast<const __m256i*>(source + index);
        __m256i* out = reinterpret_cast<__m256i*>(result + index);
        _mm256_storeu_si256(out, alternated(_mm256_loadu_si256(in), rare0));
        _mm256_storeu_si256(out + 1, alternated(_mm256_loadu_si256(in + 1), rare1));
        if (_mm256_testz_si256(_mm256_or_si256(rare0, rare1), rareBits())) continue;
        // the marked bytes by the table; the pair starts at an even index
        std::uint64_t marked = rareBytesOf(rare0) | std::uint64_t{rareBytesOf(rare1)} << 32;
        for (; marked != 0; marked &= marked - 1) {
            const std::size_t at = index + static_cast<std::size_t>(__builtin_ctzll(marked));
            result[at] = alternatedAt(source, at);
        }
    }
    alternate(source + index, result + index, size - index);
}

// Halves of 16 bytes, each reversed by one shuffle: as fast as whole registers where the
// processor splits them in two, and with no shuffle across the halves.
LETTERJIG_AVX2
void reverseAvx2(const char* source, char* result, std::size_t size) {
    const __m128i backwards = _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    constexpr std::size_t half = sizeof(__m128i);
    std::size_t index = 0;
    for (; index + 2 * half <= size; index += 2 * half) {
        const char* const end = source + size - index;
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(result + index),
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(end - half)),
                             backwards));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(result + index + half),
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 2 * half)),
                             backwards));
    }
    reverse(source, result + index, size - index);
}
#endif

#if LETTERJIG_WIDE_VECTORS
// 64 bytes at a time, any case table: each byte looked up in the table of its position. A byte
// permute looks up 7 bits in two registers, so each table is kept in two halves of 128 bytes and
// the byte's top bit picks the half.
LETTERJIG_WIDE
void alternateWide(const char* source, char* result, std::size_t size,
                   const platform::CaseTable& table) {
    const unsigned char* lower = table.lower.data();
    const unsigned char* upper = table.upper.data();
    const __m512i lower0 = _mm512_loadu_si512(lower), lower1 = _mm512_loadu_si512(lower + 64);
    const __m512i lower2 = _mm512_loadu_si512(lower + 128);
    const __m512i lower3 = _mm512_loadu_si512(lower + 192);
    const __m512i upper0 = _mm512_loadu_si512(upper), upper1 = _mm512_loadu_si512(upper + 64);
    const __m512i upper2 = _mm512_loadu_si512(upper + 128);
    const __m512i upper3 = _mm512_loadu_si512(upper + 192);
    // index 0 is position 1, which is odd: the odd indexes take the upper case
    constexpr __mmask64 oddIndexes = 0xAAAAAAAAAAAAAAAA;
    std::size_t index = 0;
    for (; index + 64 <= size; index += 64) {
        const __m512i bytes = _mm512_loadu_si512(source + index);
        const __mmask64 highHalf = _mm512_movepi8_mask(bytes);
        const __m512i low =
            _mm512_mask_blend_epi8(oddIndexes, _mm512_permutex2var_epi8(lower0, bytes, lower1),
                                   _mm512_permutex2var_epi8(upper0, bytes, upper1));
        const __m512i high =
            _mm512_mask_blend_epi8(oddIndexes, _mm512_permutex2var_epi8(lower2, bytes, lower3),
                                   _mm512_permutex2var_epi8(upper2, bytes, upper3));
        _mm512_storeu_si512(result + index, _mm512_mask_blend_epi8(highHalf, low, high));
    }
    // whole blocks are of even length, so the rest starts at an odd position as well
    alternateByTable(source + index, result + index, size - index, table);
}

LETTERJIG_WIDE
void reverseWide(const char* source, char* result, std::size_t size) {
    const __m512i backwards = _mm512_set_epi8(
        0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
        25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
        48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63);
    std::size_t index = 0;
    for (; index + 64 <= size; index += 64) {
        const __m512i bytes = _mm512_loadu_si512(source + size - index - 64);
        // zero-masking with every lane kept: GCC 12 warns of the undefined register behind the
        // plain form of this permute
        _mm512_storeu_si512(result + index, _mm512_maskz_permutexvar_epi8(~0ULL, backwards, bytes));
    }
    // what is left is the start of the source, reversed at the end of the result
    reverse(source, result + index, size - index);
}
#endif

}  // namespace

Text AlternateCaseBy([[maybe_unused]] VectorPath path, const Text& source) {
    static_assert(blockSize % 2 == 0, "every block starts at an odd position");
    const platform::CaseTable& table = platform::systemCaseTable();
    Text result;
    // the room given may be more than asked for: only the source's size is written
    const std::size_t size = source.size();
    result.resize_and_overwrite(size, [&](char* out, std::size_t) {
#if LETTERJIG_WIDE_VECTORS
        if (path == VectorPath::wide) {
            alternateWide(source.data(), out, size, table);
            return size;
        }
#endif
#if LETTERJIG_AVX2_VECTORS
        if (path == VectorPath::avx2 && table.isCodePage1252) {
            alternateAvx2(source.data(), out, size);
            return size;
        }
#endif
        if (table.isCodePage1252) {
            alternate(source.data(), out, size);
        } else {
            alternateByTable(source.data(), out, size, table);
        }
        return size;
    });
    return result;
}

Text ReverseTextBy([[maybe_unused]] VectorPath path, const Text& source) {
    Text result;
    const std::size_t size = source.size();
    result.resize_and_overwrite(size, [&](char* out, std::size_t) {
#if LETTERJIG_WIDE_VECTORS
        if (path == VectorPath::wide) {
            reverseWide(source.data(), out, size);
            return size;
        }
#endif
#if LETTERJIG_AVX2_VECTORS
        if (path == VectorPath::avx2) {
            reverseAvx2(source.data(), out, size);
            return size;
        }
#endif
        reverse(source.data(), out, size);
        return size;
    });
    return result;
}

Text AlternateCase(const Text& source) { return AlternateCaseBy(fastestPath(), source); }

Text ReverseText(const Text& source) { return ReverseTextBy(fastestPath(), source); }

}  // namespace transform
