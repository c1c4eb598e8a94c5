/*
 * Offers the 64-byte kernels as one constant table; path() returns its address without testing the
 * processor, so runsHere must pass before a kernel runs.
 */
#include "Avx512Vbmi2Path.h"

#include "Avx512Vbmi2Kernels.h"

namespace transform::avx512vbmi2 {

#if LETTERJIG_AVX512VBMI2_BUILT
namespace {

// Tests the same five features as the kernels' target attribute: one added there but not here
// could fault on an illegal instruction.
bool runsHere() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
           __builtin_cpu_supports("popcnt");
}

constexpr TransformPath avx512vbmi2Path = {
    .name = "avx512vbmi2",
    .instructions = "AVX-512 with VBMI and VBMI2",
    .runsHere = runsHere,
    .reverse = reverse,
    .alternateCase = alternateCase,
    .leetWriter = leetWriter,
};

}  // namespace

const TransformPath* path() { return &avx512vbmi2Path; }
#else
const TransformPath* path() { return nullptr; }
#endif

}  // namespace transform::avx512vbmi2
