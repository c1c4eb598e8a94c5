#pragma once

#include "../TransformPath.h"

namespace transform::avx512vbmi2 {

// AVX-512 with byte permutes (VBMI) and byte compression (VBMI2), 64 bytes at a time: none where
// this kind of processor has no such instructions.
const TransformPath* path();

}  // namespace transform::avx512vbmi2
