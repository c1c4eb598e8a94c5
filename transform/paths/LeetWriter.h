#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

// The face every vector path's leet substitution shows: it is built from the table's pieces and
// writes whole blocks of input. The bytes after the last whole block, and every table a path
// can't take, go the portable way.
namespace transform {

// What the table makes of each byte: a byte that a line decided is replaced by its replacement,
// any other stands for itself.
struct LeetPieces {
    std::array<std::string_view, 256> replacements{};
    std::array<bool, 256> decided{};
};

// The table's distinct replacements, the longest first and otherwise in the order of the first
// bytes they replace, and each byte's index among them: one past the last for a byte that stands
// for itself. The vector paths find a byte's piece through this index, its class.
struct LeetClasses {
    std::vector<std::string_view> replacements;
    std::array<std::size_t, 256> classOf{};
};

LeetClasses leetClassesOf(const LeetPieces& pieces);

// A writer may store this many bytes past the end of what it wrote.
inline constexpr std::size_t leetWriterRoom = 64;

class LeetBlockWriter {
  public:
    virtual ~LeetBlockWriter() = default;

    virtual std::size_t blockSize() const = 0;

    // Writes the pieces of `blocks` whole blocks of input and returns the end of what it wrote.
    virtual char* write(const unsigned char* input, std::size_t blocks, char* out) const = 0;
};

}  // namespace transform
