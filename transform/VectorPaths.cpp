#include "VectorPaths.h"

#include <array>

namespace transform {

std::span<const VectorPath> availablePaths() {
    static constexpr std::array<VectorPath, 2> all = {VectorPath::portable, VectorPath::wide};
#if LETTERJIG_WIDE_VECTORS
    // the processor's answer holds for the life of the process; it also says whether the system
    // keeps the wide registers across task switches
    static const bool wide =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
        __builtin_cpu_supports("popcnt");
#else
    constexpr bool wide = false;
#endif
    return std::span<const VectorPath>(all).first(wide ? 2 : 1);
}

}  // namespace transform
