#pragma once

#include <span>

// Paths built for instructions beyond the compiler's baseline exist where a function can be built
// for them alone and chosen at run time through __builtin_cpu_supports: GCC or clang on x86. The
// AVX2 path is built for 32-bit and 64-bit x86, the 32-bit Windows build among them; the wide
// path, whose registers 32-bit code can't address in full, for x86-64 alone.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define LETTERJIG_AVX2_VECTORS 1
#define LETTERJIG_AVX2 __attribute__((target("avx2")))
#else
#define LETTERJIG_AVX2_VECTORS 0
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#define LETTERJIG_WIDE_VECTORS 1
// AVX-512 with byte permutes (VBMI) and byte compression (VBMI2).
#define LETTERJIG_WIDE __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt")))
#else
#define LETTERJIG_WIDE_VECTORS 0
#endif

namespace transform {

// The ways the transforms compute, each giving the same bytes: the portable one everywhere, the
// AVX2 one (32-byte registers) and the wide one (AVX-512, 64 bytes) where the processor has the
// instructions they are built for. The transforms take the fastest; tests run every path the
// machine has.
enum class VectorPath { portable, avx2, wide };

// The paths this machine can run, the fastest last.
std::span<const VectorPath> availablePaths();

inline VectorPath fastestPath() { return availablePaths().back(); }

// The path's name as the tests and benchmarks print it.
const char* nameOf(VectorPath path);

}  // namespace transform
