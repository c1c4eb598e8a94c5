#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "VectorPaths.h"

// Leet substitution on the AVX2 path: whole blocks of 32 input bytes at a time.
namespace transform::avx2leet {

inline constexpr std::size_t blockSize = 32;
// the output needs this much room behind its end: each store writes 16 bytes
inline constexpr std::size_t room = 16;

// A byte-shuffle table, its 16 bytes twice, once for each half of a 32-byte register.
using Table16 = std::array<unsigned char, 32>;

// The table as the AVX2 path reads it. Every input byte is given 4 output bytes, its slots; the
// slots past a byte's own piece are squeezed out when a group of 4 input bytes is stored.
//
// A byte's piece is found through its class: one for each distinct replacement, and one for the
// bytes that stand for themselves. A byte's class is looked up by its low nibble in the table
// of its row, and the rows with the same classes are kept once. Row 0 has the same value in every
// column, `first`: where no row of the byte values is like that, row 0 is one that no byte has.
// A byte-shuffle finds nothing where its index has the top bit set, and each table r is looked up
// at the index low + 16 * (7 - row + r), which has that bit clear exactly for the rows from r on:
// so table r holds the difference of row r and row r - 1, and `first` and the lookups of tables
// 1 on, added up with exclusive or, give the byte's own row. The pieces and lengths by class are
// kept the same way, in blocks of 16 classes, each block looked up at class - 16 * block.
struct RowTables {
    int rows = 1;  // up to 8, row 0 among them
    unsigned char first = 0;
    Table16 base{};                  // by high nibble: 16 * (7 - the nibble's row)
    std::array<Table16, 8> steps{};  // from 1 on; beyond `rows` all zero
};

struct Tables {
    RowTables classes;
    RowTables lengths;  // the lengths of the pieces, for the size of the output alone
    int blocks = 1;     // of 16 classes, up to 4
    // by function (the piece's bytes 0 to 3, then its length) and block of classes
    std::array<std::array<Table16, 4>, 5> byClass{};
    unsigned char itselfClass = 0;
};

// The tables for the bytes' pieces: a byte that a line decided is replaced by its replacement,
// any other stands for itself. Nothing where a piece is longer than 4 bytes, or the rows or
// classes are more than the lookups take.
std::optional<Tables> tablesFor(const std::array<std::string_view, 256>& replacements,
                                const std::array<bool, 256>& decided);

#if LETTERJIG_AVX2_VECTORS
// The size of the pieces of `blocks` whole blocks of input.
std::size_t outputSize(const unsigned char* input, std::size_t blocks, const Tables& tables);

// Writes the pieces of `blocks` whole blocks of input and returns the end of what it wrote.
// The output needs `room` bytes behind its end.
char* write(const unsigned char* input, std::size_t blocks, char* out, const Tables& tables);
#endif

}  // namespace transform::avx2leet
