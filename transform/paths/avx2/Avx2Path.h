#pragma once

#include "../TransformPath.h"

namespace transform::avx2 {

// AVX2, 32 bytes at a time: none where this kind of processor has no such instructions.
const TransformPath* path();

}  // namespace transform::avx2
