#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "Text.h"

namespace platform {

// Reads to the end through `readSome(buffer, room)`, which returns how many bytes it read and
// 0 at the end. The buffer starts with room for the expected size and one byte more, so that a
// full buffer means "not at the end yet", and doubles whenever it fills up: a file that grows
// while it is read is read whole all the same. A size that no text can hold (on a 32-bit system,
// a file of some GiB) throws std::length_error at once: counted without the check, the size and
// the byte more could wrap round to a buffer of none, and the file would read as empty.
template <class ReadSome>
Text readToEnd(std::uint64_t expectedSize, ReadSome readSome) {
    if (expectedSize >= Text().max_size()) throw std::length_error("readToEnd");
    Text bytes(static_cast<std::size_t>(expectedSize) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            std::size_t grown = 0;
            if (__builtin_mul_overflow(bytes.size(), 2, &grown))
                throw std::length_error("readToEnd");
            bytes.resize(grown);
        }
        const std::size_t got = readSome(bytes.data() + filled, bytes.size() - filled);
        if (got == 0) break;
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace platform
