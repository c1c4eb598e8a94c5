#include "platform/ui/RadioGroupLayout.h"

#include <gtest/gtest.h>

namespace {

using platform::Bounds;
using platform::radioButtonRows;

// The rows fill the height below the caption evenly, what the division leaves is shared above
// and below them, and no row is ever of no height or of negative width.
TEST(RadioGroupLayout, SpreadsTheRowsBelowTheCaption) {
    struct Case {
        platform::Size group;
        int captionHeight;
        std::size_t count;
        std::vector<Bounds> rows;
    } cases[] = {
        {{153, 153},
         13,
         4,
         {{8, 15, 143, 33}, {8, 48, 143, 33}, {8, 81, 143, 33}, {8, 114, 143, 33}}},
        {{100, 60}, 13, 1, {{8, 14, 90, 42}}},
        {{100, 60}, 13, 0, {}},
        {{6, 10}, 13, 2, {{8, 14, 0, 1}, {8, 15, 0, 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(radioButtonRows(c.group, c.captionHeight, c.count), c.rows)
            << c.group.width << " x " << c.group.height << ", " << c.count << " rows";
    }
}

}  // namespace
