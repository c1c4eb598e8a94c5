// The reversal and the alternation on the AVX-512 VBMI2 path: whole blocks of 64 bytes at a time.
#include "../portable/PortablePath.h"
#include "Avx512Vbmi2Kernels.h"

#if LETTERJIG_AVX512VBMI2_BUILT
#include <immintrin.h>

namespace transform::avx512vbmi2 {

// A byte permute looks up 7 bits in two registers, so each case table is kept in two halves of
// 128 bytes and the byte's top bit picks the half.
LETTERJIG_AVX512VBMI2
void alternateCase(const char* source, char* result, std::size_t size,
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
    portable::alternateCase(source + index, result + index, size - index, table);
}

LETTERJIG_AVX512VBMI2
void reverse(const char* source, char* result, std::size_t size) {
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
    portable::reverse(source, result + index, size - index);
}

}  // namespace transform::avx512vbmi2
#endif
