// The reversal and the alternation on the AVX2 path: whole blocks of 32 bytes at a time.
#include <array>
#include <cstdint>

#include "../portable/PortablePath.h"
#include "Avx2Kernels.h"
#include "platform/text/CodePage1252.h"

#if LETTERJIG_AVX2_BUILT
#include <immintrin.h>

namespace transform::avx2 {
namespace {

constexpr std::size_t blockSize = sizeof(__m256i);
using Table16 = std::array<unsigned char, 16>;

// The alternating case of code page 1252. A byte's high and low nibble each look up a set of
// bits, one for each row of upper-case letters whose case is the bit 0x20 (rows 4, 5, C and D,
// each with its own columns); a byte is such a letter where the two sets meet. At an odd index,
// which takes the upper case, the high nibble is looked up with the bit 0x20 of the byte turned
// round, so that there the lower-case letters meet instead: either way the letters found are
// those whose case bit must turn. The block leaves Š Œ Ž Ÿ and their partners (rows 8 and 9,
// columns A, C, E and F, looked up as rows A and B at odd indexes) and ÿ at an odd index (row D,
// column F, where ß lies at even indexes) to the table, and marks them in `rare`; the bits that
// count there depend on the index as well.
constexpr Table16 rowBits = {0, 0, 0, 0, 1, 2, 0, 0, 0x10, 0x10, 0x40, 0x40, 4, 8 | 0x20, 0, 0};
constexpr Table16 columnBits = {14, 15, 15,        15, 15,        15, 15,        7,
                                15, 15, 15 | 0x50, 13, 13 | 0x50, 13, 13 | 0x50, 5 | 0x70};
// any of the four rows' bits: the case bit
constexpr Table16 caseBitOf = {0,    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
                               0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
// the bits of the rare letters at even and at odd indexes
constexpr unsigned char rareAtEven = 0x10, rareAtOdd = 0x60;
// the high nibble's bit that an odd index turns round
constexpr unsigned char otherCase = 0x02;

// What a byte shuffle finds in a table: nothing where the index has its top bit set.
constexpr unsigned char shuffled(const Table16& table, unsigned char index) {
    return index & 0x80 ? 0 : table[index & 0x0F];
}

// The lookups above for one byte, as the block below makes them: every byte that isn't marked
// rare comes out as the code page's table has it, and the table mends the marked ones.
constexpr bool lookupsAgreeWithTheCodePage() {
    using platform::codepage1252::caseTables;
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<unsigned char>(value);
        for (const bool odd : {false, true}) {
            const auto high = static_cast<unsigned char>((byte >> 4) ^ (odd ? otherCase : 0));
            const auto sets = static_cast<unsigned char>(shuffled(columnBits, byte & 0x0F) &
                                                         shuffled(rowBits, high));
            if ((sets & (odd ? rareAtOdd : rareAtEven)) != 0) continue;
            const unsigned char expected = odd ? caseTables.upper[byte] : caseTables.lower[byte];
            if ((byte ^ shuffled(caseBitOf, sets)) != expected) return false;
        }
    }
    return true;
}
static_assert(lookupsAgreeWithTheCodePage(), "the lookups give the code page's cases");

LETTERJIG_AVX2 inline __m256i broadcast(const Table16& table) {
    return _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data())));
}

LETTERJIG_AVX2 inline __m256i alternated(__m256i bytes, __m256i& rare) {
    // index 0 is position 1, which is odd: lower case; the odd indexes take the upper case
    const __m256i otherCaseAtOddIndexes = _mm256_set1_epi16(otherCase << 8);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i low = _mm256_and_si256(bytes, nibble);
    const __m256i high = _mm256_xor_si256(_mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble),
                                          otherCaseAtOddIndexes);
    const __m256i sets = _mm256_and_si256(_mm256_shuffle_epi8(broadcast(columnBits), low),
                                          _mm256_shuffle_epi8(broadcast(rowBits), high));
    rare = _mm256_or_si256(rare, sets);
    return _mm256_xor_si256(bytes, _mm256_shuffle_epi8(broadcast(caseBitOf), sets));
}

LETTERJIG_AVX2 inline __m256i rareBits() { return _mm256_set1_epi16(rareAtEven | rareAtOdd << 8); }

LETTERJIG_AVX2 inline std::uint32_t rareBytesOf(__m256i sets) {
    const __m256i none =
        _mm256_cmpeq_epi8(_mm256_and_si256(sets, rareBits()), _mm256_setzero_si256());
    return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(none));
}

LETTERJIG_AVX2
void alternate1252(const char* source, char* result, std::size_t size,
                   const platform::CaseTable& table) {
    std::size_t index = 0;
    // two blocks at a time, which share the test for the rare letters
    for (; index + 2 * blockSize <= size; index += 2 * blockSize) {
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
            const auto byte = static_cast<unsigned char>(source[at]);
            result[at] = static_cast<char>(at % 2 == 0 ? table.lower[byte] : table.upper[byte]);
        }
    }
    portable::alternateCase(source + index, result + index, size - index, table);
}

}  // namespace

// Halves of 16 bytes, each reversed by one shuffle: as fast as whole registers where the
// processor splits them in two, and with no shuffle across the halves.
LETTERJIG_AVX2
void reverse(const char* source, char* result, std::size_t size) {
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
    // what is left is the start of the source, reversed at the end of the result
    portable::reverse(source, result + index, size - index);
}

// The lookups hold for code page 1252 alone; any other code page goes by its table.
void alternateCase(const char* source, char* result, std::size_t size,
                   const platform::CaseTable& table) {
    if (table.isCodePage1252) {
        alternate1252(source, result, size, table);
    } else {
        portable::alternateCase(source, result, size, table);
    }
}

}  // namespace transform::avx2
#endif
