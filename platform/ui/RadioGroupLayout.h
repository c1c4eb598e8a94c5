#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Peers.h"

namespace platform {

// Where a radio group's buttons stand, relative to the group's top left: one column, the rows
// spread evenly over the height below the caption, whatever the group's size.
inline std::vector<Bounds> radioButtonRows(Size group, int captionHeight, std::size_t count) {
    std::vector<Bounds> rows;
    if (count == 0) return rows;
    const int free = group.height - captionHeight - 5;
    const int rowHeight = std::max(1, free / static_cast<int>(count));
    int top = captionHeight + 1 + (free % static_cast<int>(count)) / 2;
    for (std::size_t row = 0; row < count; ++row, top += rowHeight) {
        rows.push_back({8, top, std::max(0, group.width - 10), rowHeight});
    }
    return rows;
}

}  // namespace platform
