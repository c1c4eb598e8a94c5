#include "Avx2Path.h"

#include "Avx2Kernels.h"

namespace transform::avx2 {

#if LETTERJIG_AVX2_BUILT
namespace {

// the processor's answer, which also says whether the system keeps the wider registers across
// task switches
bool runsHere() { return __builtin_cpu_supports("avx2"); }

constexpr TransformPath avx2Path = {
    .name = "avx2",
    .instructions = "AVX2",
    .runsHere = runsHere,
    .reverse = reverse,
    .alternateCase = alternateCase,
    .leetWriter = leetWriter,
};

}  // namespace

const TransformPath* path() { return &avx2Path; }
#else
const TransformPath* path() { return nullptr; }
#endif

}  // namespace transform::avx2
