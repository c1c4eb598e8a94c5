#pragma once

#include "../TransformPath.h"

namespace transform::neon {

// AArch64's Advanced SIMD, 64 bytes at a time: none on any other kind of processor.
const TransformPath* path();

}  // namespace transform::neon
