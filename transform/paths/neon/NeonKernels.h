#pragma once

#include <cstddef>
#include <memory>

#include "../LeetWriter.h"
#include "platform/text/CaseTable.h"

// Advanced SIMD is part of every AArch64 processor, so the NEON path is built for every 64-bit
// ARM target that stores the low byte first (Debian's arm64, every ARM desktop) and needs no
// check at run time. The kernels' weights and lanes are laid out for that byte order; 32-bit
// ARM, where the instructions are optional, takes the portable path.
#if defined(__aarch64__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define LETTERJIG_NEON_BUILT 1

namespace transform::neon {

void reverse(const char* source, char* result, std::size_t size);
void alternateCase(const char* source, char* result, std::size_t size,
                   const platform::CaseTable& table);
std::unique_ptr<LeetBlockWriter> leetWriter(const LeetPieces& pieces);

}  // namespace transform::neon
#else
#define LETTERJIG_NEON_BUILT 0
#endif
