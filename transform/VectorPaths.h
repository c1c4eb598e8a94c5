#pragma once

#include <span>

// The wide path exists where a function can be built for AVX-512 alone and chosen at run time:
// x86-64 with GCC or clang. Elsewhere, the 32-bit Windows build among them, only the portable
// path is built.
#if defined(__x86_64__) && defined(__GNUC__)
#define LETTERJIG_WIDE_VECTORS 1
// AVX-512 with byte permutes (VBMI) and byte compression (VBMI2).
#define LETTERJIG_WIDE __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt")))
#else
#define LETTERJIG_WIDE_VECTORS 0
#endif

namespace transform {

// The ways the transforms compute, each giving the same bytes: the portable one everywhere, the
// wide one where the processor has the instructions it is built for. The transforms take the
// fastest; tests run every path the machine has.
enum class VectorPath { portable, wide };

// The paths this machine can run, the fastest last.
std::span<const VectorPath> availablePaths();

inline VectorPath fastestPath() { return availablePaths().back(); }

}  // namespace transform
