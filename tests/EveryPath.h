#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "transform/paths/TransformPath.h"

namespace testing_support {

// A test run once on each path built for this kind of processor. Where the processor lacks a
// path's instructions, its run is skipped and says so by the path's name: it never passes
// without having run.
class OnEveryPath : public testing::TestWithParam<const transform::TransformPath*> {
  protected:
    void SetUp() override {
        if (!path().runsHere()) {
            GTEST_SKIP() << "this processor lacks " << path().instructions << " for the "
                         << path().name << " path";
        }
    }

    const transform::TransformPath& path() const { return *GetParam(); }
};

inline std::string nameOfPath(const testing::TestParamInfo<const transform::TransformPath*>& info) {
    return std::string(info.param->name);
}

}  // namespace testing_support

namespace transform {

// A failing test names its path.
inline void PrintTo(const TransformPath* path, std::ostream* out) { *out << path->name; }

}  // namespace transform

// The suite's tests, each under the name of every built path.
#define LETTERJIG_ON_EVERY_PATH(suite)                                                 \
    INSTANTIATE_TEST_SUITE_P(Paths, suite, testing::ValuesIn(transform::builtPaths()), \
                             testing_support::nameOfPath)
