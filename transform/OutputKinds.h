#pragma once

#include <span>
#include <string_view>

#include "platform/text/Text.h"

namespace transform {

using platform::Text;

// An output kind: what the window's radio group offers at its index, and the chain of
// transforms that "Do it" runs on the input.
struct OutputKind {
    std::string_view name;
    Text (*chain)(const Text& input);
};

// The kinds in the order of the radio group's items. A new kind is a row here and an item of
// the radio group in the form description.
extern const std::span<const OutputKind> outputKinds;

// The kind at the radio group's index, or nullptr for an index that names none (−1 while no
// kind is selected).
const OutputKind* outputKindAt(int kindIndex);

}  // namespace transform
