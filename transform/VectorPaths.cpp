#include "VectorPaths.h"

#include <array>
#include <cstddef>

namespace transform {

std::span<const VectorPath> availablePaths() {
    struct Paths {
        std::array<VectorPath, 3> list{};
        std::size_t count = 0;
    };
    // the processor's answer holds for the life of the process; it also says whether the system
    // keeps the wider registers across task switches
    static const Paths paths = [] {
        Paths found;
        found.list[found.count++] = VectorPath::portable;
#if LETTERJIG_AVX2_VECTORS
        if (__builtin_cpu_supports("avx2")) found.list[found.count++] = VectorPath::avx2;
#endif
#if LETTERJIG_WIDE_VECTORS
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
            __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
            __builtin_cpu_supports("popcnt")) {
            found.list[found.count++] = VectorPath::wide;
        }
#endif
        return found;
    }();
    return std::span<const VectorPath>(paths.list).first(paths.count);
}

const char* nameOf(VectorPath path) {
    switch (path) {
        case VectorPath::avx2:
            return "avx2";
        case VectorPath::wide:
            return "wide";
        default:
            return "portable";
    }
}

}  // namespace transform
