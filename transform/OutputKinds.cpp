#include "OutputKinds.h"

#include "CaseAndOrder.h"
#include "Leet.h"

namespace transform {

std::optional<Text> outputOfKind(int kindIndex, const Text& input) {
    switch (kindIndex) {
        case 0:
            return AlternateCase(input);
        case 1:
            return ReverseText(input);
        case 2:
            // the alternation counts positions in the reversed text
            return AlternateCase(ReverseText(input));
        case 3:
            return LeetText(input);
        default:
            return std::nullopt;
    }
}

}  // namespace transform
