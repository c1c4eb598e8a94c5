#include "OutputKinds.h"

#include <array>

#include "CaseAndOrder.h"
#include "Leet.h"

namespace transform {
namespace {

// the alternation counts positions in the reversed text
Text reversedThenAlternated(const Text& input) { return AlternateCase(ReverseText(input)); }

// the leet kind reads the program's LeetTable
Text leet(const Text& input) { return LeetText(input); }

constexpr auto rows = std::to_array<OutputKind>({
    {"alternating case", AlternateCase},
    {"reversal", ReverseText},
    {"reversal, then alternating case", reversedThenAlternated},
    {"leet", leet},
});

}  // namespace

constinit const std::span<const OutputKind> outputKinds = rows;

const OutputKind* outputKindAt(int kindIndex) {
    if (kindIndex < 0 || static_cast<std::size_t>(kindIndex) >= outputKinds.size()) {
        return nullptr;
    }
    return &outputKinds[static_cast<std::size_t>(kindIndex)];
}

}  // namespace transform
