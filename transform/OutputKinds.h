#pragma once

#include <optional>

#include "platform/text/Text.h"

namespace transform {

using platform::Text;

// The kinds of output, by their index in the window's radio group:
// 0 alternating case, 1 reversal, 2 reversal then alternating case, 3 leet.
inline constexpr int OutputKindCount = 4;

inline constexpr bool isOutputKind(int kindIndex) {
    return kindIndex >= 0 && kindIndex < OutputKindCount;
}

// The output of the kind for the input, or nothing for an index that names no kind (−1 while
// none is selected). The leet kind reads the program's LeetTable.
std::optional<Text> outputOfKind(int kindIndex, const Text& input);

}  // namespace transform
