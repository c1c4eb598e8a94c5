#pragma once

#include <cstddef>
#include <memory>

#include "../LeetWriter.h"
#include "platform/text/CaseTable.h"

// The AVX2 path exists where a function can be built for those instructions alone and chosen at
// run time through __builtin_cpu_supports: GCC or clang on x86, 32-bit and 64-bit, the 32-bit
// Windows build among them (with a `target` attribute, since mingw has neither
// `target_clones` nor ifunc).
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define LETTERJIG_AVX2_BUILT 1
#define LETTERJIG_AVX2 __attribute__((target("avx2")))

namespace transform::avx2 {

void reverse(const char* source, char* result, std::size_t size);
void alternateCase(const char* source, char* result, std::size_t size,
                   const platform::CaseTable& table);
std::unique_ptr<LeetBlockWriter> leetWriter(const LeetPieces& pieces);

}  // namespace transform::avx2
#else
#define LETTERJIG_AVX2_BUILT 0
#endif
