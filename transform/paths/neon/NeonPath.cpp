#include "NeonPath.h"

#include "NeonKernels.h"

namespace transform::neon {

#if LETTERJIG_NEON_BUILT
namespace {

// every AArch64 processor has these instructions, and every AArch64 system keeps their registers
bool always() { return true; }

constexpr TransformPath neonPath = {
    .name = "neon",
    .instructions = "AArch64 Advanced SIMD (NEON)",
    .runsHere = always,
    .reverse = reverse,
    .alternateCase = alternateCase,
    .leetWriter = leetWriter,
};

}  // namespace

const TransformPath* path() { return &neonPath; }
#else
const TransformPath* path() { return nullptr; }
#endif

}  // namespace transform::neon
