/*
 * Gathers the paths into two lists, each built on first use in a function-local static, which C++
 * initializes once even when threads race. The available list filters the built one and so keeps
 * its order, which puts the fastest runnable path at its front. Neither vector changes afterwards,
 * so the returned spans stay valid.
 */
#include <algorithm>
#include <iterator>
#include <vector>

#include "TransformPath.h"
#include "avx2/Avx2Path.h"
#include "avx512vbmi2/Avx512Vbmi2Path.h"
#include "neon/NeonPath.h"
#include "portable/PortablePath.h"

namespace transform {

std::span<const TransformPath* const> builtPaths() {
    static const std::vector<const TransformPath*> built = [] {
        // The fastest first. A folder's path is none where this kind of processor has no such
        // instructions; a new instruction set is one more entry here.
        const TransformPath* const paths[] = {
            avx512vbmi2::path(),
            avx2::path(),
            neon::path(),
            &portable::path,
        };
        std::vector<const TransformPath*> found;
        // With the null entries dropped here, the filter and the name search can dereference every
        // entry unchecked.
        std::copy_if(std::begin(paths), std::end(paths), std::back_inserter(found),
                     [](const TransformPath* path) { return path != nullptr; });
        return found;
    }();
    return built;
}

std::span<const TransformPath* const> availablePaths() {
    static const std::vector<const TransformPath*> available = [] {
        std::vector<const TransformPath*> found;
        std::ranges::copy_if(builtPaths(), std::back_inserter(found),
                             [](const TransformPath* path) { return path->runsHere(); });
        return found;
    }();
    return available;
}

const TransformPath* pathNamed(std::string_view name) {
    const auto paths = builtPaths();
    // This searches the built paths, so the one found may not run here: ask its runsHere first.
    const auto found = std::ranges::find(paths, name, &TransformPath::name);
    return found == paths.end() ? nullptr : *found;
}

}  // namespace transform
