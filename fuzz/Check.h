#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

// A property that fails is a finding: libFuzzer keeps the input that made it fail.
inline void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "does not hold: %s\n", what);
        std::abort();
    }
}

}  // namespace fuzzing
