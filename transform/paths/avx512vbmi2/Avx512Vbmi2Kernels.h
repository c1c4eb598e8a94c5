#pragma once

#include <cstddef>
#include <memory>

#include "../LeetWriter.h"
#include "platform/text/CaseTable.h"

// Built where a function can be built for these instructions alone and chosen at run time: GCC
// or clang on x86-64. 32-bit code can't address the registers in full.
#if defined(__x86_64__) && defined(__GNUC__)
#define LETTERJIG_AVX512VBMI2_BUILT 1
#define LETTERJIG_AVX512VBMI2 \
    __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt")))

namespace transform::avx512vbmi2 {

void reverse(const char* source, char* result, std::size_t size);
// any case table: each byte is looked up in the table of its position
void alternateCase(const char* source, char* result, std::size_t size,
                   const platform::CaseTable& table);
std::unique_ptr<LeetBlockWriter> leetWriter(const LeetPieces& pieces);

}  // namespace transform::avx512vbmi2
#else
#define LETTERJIG_AVX512VBMI2_BUILT 0
#endif
