#pragma once

#include "paths/TransformPath.h"
#include "platform/text/Text.h"

namespace transform {

using platform::Text;

// The first byte in lower case, the second in upper case, and so on. Every byte takes a
// position, whether or not it has a case, and the alternation never restarts.
Text AlternateCase(const Text& source);

// The bytes in reverse order; no character is converted.
Text ReverseText(const Text& source);

// The same on a path of the caller's choice, one that the processor runs.
Text AlternateCaseBy(const TransformPath& path, const Text& source);
Text ReverseTextBy(const TransformPath& path, const Text& source);

}  // namespace transform
