/*
 * Gives each byte its class in three passes: collect the distinct replacements, sort them by
 * length, then look each byte's replacement up again, since sorting moves the indexes.
 */
#include "LeetWriter.h"

#include <algorithm>

namespace transform {

LeetClasses leetClassesOf(const LeetPieces& pieces) {
    LeetClasses classes;
    auto& replacements = classes.replacements;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string_view replacement = pieces.replacements[byte];
        if (pieces.decided[byte] && std::find(replacements.begin(), replacements.end(),
                                              replacement) == replacements.end()) {
            replacements.push_back(replacement);
        }
    }
    // Stable, so that equal lengths keep their first-byte order. With only a as "4" and b as "|3",
    // "|3" becomes class 0, "4" class 1 and undecided bytes class 2.
    std::stable_sort(
        replacements.begin(), replacements.end(),
        [](std::string_view left, std::string_view right) { return left.size() > right.size(); });
    for (int byte = 0; byte < 256; ++byte) {
        classes.classOf[byte] =
            pieces.decided[byte]
                ? static_cast<std::size_t>(std::find(replacements.begin(), replacements.end(),
                                                     pieces.replacements[byte]) -
                                           replacements.begin())
                : replacements.size();
    }
    return classes;
}

}  // namespace transform
