#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "VectorPaths.h"

// Leet substitution on the wide path: whole blocks of 64 input bytes at a time.
namespace transform::wideleet {

inline constexpr std::size_t blockSize = 64;

// The table as the wide path reads it. Every input byte is given the same number of output
// bytes, its slots, as many as the longest piece needs; the slots past a byte's own piece are
// left unused and squeezed out when the block is stored. A byte's piece is found through its
// class: one for each distinct replacement, and one for the bytes that stand for themselves. A
// permute looks up 128 bytes, so classes times slots must stay within 128. The classes are
// numbered from the longest piece down, so that a slot is used exactly where its index,
// class * slots + slot, is below that slot's bound: the number of classes longer than the slot,
// times slots, plus the slot.
struct Tables {
    int slots = 1;  // 1, 2, 4 or 8
    std::array<unsigned char, 256> classTimesSlots{};
    std::array<unsigned char, 128> pieceBytes{};  // at class * slots + slot
    std::array<unsigned char, 64> slotBound{};    // by lane: the lane's slot's bound
    unsigned char itselfTimesSlots = 0;           // the class of bytes that stand for themselves
    std::array<unsigned char, 256> lengthOf{};
};

// The tables for the bytes' pieces: a byte that a line decided is replaced by its replacement,
// any other stands for itself. Nothing where a piece is longer than 8 bytes or the distinct
// replacements are too many for one lookup.
std::optional<Tables> tablesFor(const std::array<std::string_view, 256>& replacements,
                                const std::array<bool, 256>& decided);

#if LETTERJIG_WIDE_VECTORS
// The size of the pieces of `blocks` whole blocks of input.
std::size_t outputSize(const unsigned char* input, std::size_t blocks, const Tables& tables);

// Writes the pieces of `blocks` whole blocks of input and returns the end of what it wrote.
// Each store writes 64 bytes, so the output needs room for 64 bytes behind its end.
char* write(const unsigned char* input, std::size_t blocks, char* out, const Tables& tables);
#endif

}  // namespace transform::wideleet
