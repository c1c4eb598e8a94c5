#pragma once

#include <cstddef>

#include "Text.h"

namespace platform {

// Reads to the end through `readSome(buffer, room)`, which returns how many bytes it read and
// 0 at the end. The buffer starts with room for the expected size and one byte more, so that a
// full buffer means "not at the end yet", and doubles whenever it fills up: a file that grows
// while it is read is read whole all the same.
template <class ReadSome>
Text readToEnd(std::size_t expectedSize, ReadSome readSome) {
    Text bytes(expectedSize + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        const std::size_t got = readSome(bytes.data() + filled, bytes.size() - filled);
        if (got == 0) break;
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace platform
