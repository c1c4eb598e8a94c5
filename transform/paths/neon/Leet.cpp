// Leet substitution on the NEON path: whole blocks of 16 input bytes, one register, at a time.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "../KernelWriter.h"
#include "NeonKernels.h"

#if LETTERJIG_NEON_BUILT
#include <arm_neon.h>

namespace transform::neon {
namespace {

constexpr std::size_t bytesPerBlock = sizeof(uint8x16_t);
// every input byte is given this many output bytes, its slots; the slots past a byte's own piece
// are squeezed out when a group of 4 input bytes is stored
constexpr int slots = 4;
constexpr int groupBytes = 4;
// A table lookup reads at most 4 registers, 64 bytes: the classes of 4 rows of 16 bytes, or a
// function of 64 classes. Rows past 4 take a second lookup.
constexpr int maxRows = 8;
constexpr int maxClasses = 64;
// Out of every lookup's reach, so that a lookup that keeps its destination keeps the byte
// itself.
constexpr unsigned char itselfClass = 0xFF;

// A byte's piece is found through its class: one for each distinct replacement, the longest
// first, and `itselfClass` for the bytes that stand for themselves. The classes of the bytes
// are kept by rows of 16, one for each high nibble, the rows that are the same kept once.
struct Tables {
    int rows = 1;
    int classes = 0;
    // Whether no more than 16 pieces are longer than 2 bytes: being the first classes, their
    // bytes 2 and 3 are then found in the first register of classes alone, which finds nothing
    // for the classes from 16 on, all of them shorter.
    bool shortTail = true;
    // by high nibble: the nibble exclusive or its row, times 16, so that an exclusive or with the
    // byte leaves the byte's row beside its low nibble
    std::array<unsigned char, 16> rowOfHigh{};
    std::array<unsigned char, 16 * maxRows> classByRow{};  // at row * 16 + low nibble
    std::array<std::array<unsigned char, maxClasses>, slots> pieceBytes{};  // by slot, by class
    std::array<unsigned char, maxClasses> lengths{};
};

// Nothing where a piece is longer than the slots, or the rows or classes are more than the
// lookups take.
std::optional<Tables> tablesFor(const LeetPieces& pieces) {
    const LeetClasses found = leetClassesOf(pieces);
    const std::vector<std::string_view>& replacements = found.replacements;
    if (!replacements.empty() && replacements.front().size() > slots) return std::nullopt;
    if (replacements.size() > maxClasses) return std::nullopt;

    Tables tables;
    tables.classes = static_cast<int>(replacements.size());
    tables.shortTail = std::count_if(replacements.begin(), replacements.end(),
                                     [](std::string_view piece) { return piece.size() > 2; }) <= 16;
    for (std::size_t number = 0; number < replacements.size(); ++number) {
        const std::string_view piece = replacements[number];
        tables.lengths[number] = static_cast<unsigned char>(piece.size());
        for (std::size_t slot = 0; slot < piece.size(); ++slot) {
            tables.pieceBytes[slot][number] = static_cast<unsigned char>(piece[slot]);
        }
    }
    using Row = std::array<unsigned char, 16>;
    std::vector<Row> rows;
    for (int high = 0; high < 16; ++high) {
        Row row;
        for (int low = 0; low < 16; ++low) {
            const std::size_t number = found.classOf[high * 16 + low];
            row[low] =
                number == replacements.size() ? itselfClass : static_cast<unsigned char>(number);
        }
        auto same = std::find(rows.begin(), rows.end(), row);
        if (same == rows.end()) {
            if (rows.size() == maxRows) return std::nullopt;
            same = rows.insert(rows.end(), row);
        }
        const int number = static_cast<int>(same - rows.begin());
        tables.rowOfHigh[high] = static_cast<unsigned char>((high ^ number) << 4);
    }
    tables.rows = static_cast<int>(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        std::copy(rows[row].begin(), rows[row].end(), tables.classByRow.begin() + 16 * row);
    }
    return tables;
}

// The shuffle that squeezes the unused slots out of a group of 4 input bytes, their slots side
// by side, by the bytes' lengths: the pattern l0 + 5 * l1 + 25 * l2 + 125 * l3. Each is kept in
// 16 bytes, so that the pattern times 16, which the vector code computes, is where it starts.
struct alignas(16) Squeeze {
    std::array<unsigned char, 16> shuffle;
};

constexpr int lengthsPerSlotCount = slots + 1;
constexpr int patterns =
    lengthsPerSlotCount * lengthsPerSlotCount * lengthsPerSlotCount * lengthsPerSlotCount;
constexpr int squeezeShift = 4;
static_assert(sizeof(Squeeze) == 1 << squeezeShift);
static_assert((patterns - 1) << squeezeShift < 1 << 16, "a Squeeze's place fits 16 bits");

const std::array<Squeeze, patterns>& squeezes() {
    static const std::array<Squeeze, patterns> built = [] {
        std::array<Squeeze, patterns> made{};
        for (int pattern = 0; pattern < patterns; ++pattern) {
            int out = 0;
            for (int byte = 0, rest = pattern; byte < groupBytes;
                 ++byte, rest /= lengthsPerSlotCount) {
                for (int slot = 0; slot < rest % lengthsPerSlotCount; ++slot) {
                    made[pattern].shuffle[out++] = static_cast<unsigned char>(byte * slots + slot);
                }
            }
            for (; out < 16; ++out) made[pattern].shuffle[out] = 0xFF;
        }
        return made;
    }();
    return built;
}

// A lookup in a table of `count` registers: `find` gives zero in a lane whose index is past
// them, `findOr` keeps what `kept` holds there.
template <int count>
struct Lookup;

template <>
struct Lookup<1> {
    uint8x16_t table;
    explicit Lookup(const unsigned char* bytes) : table(vld1q_u8(bytes)) {}
    uint8x16_t find(uint8x16_t index) const { return vqtbl1q_u8(table, index); }
    uint8x16_t findOr(uint8x16_t kept, uint8x16_t index) const {
        return vqtbx1q_u8(kept, table, index);
    }
};

template <>
struct Lookup<2> {
    uint8x16x2_t table;
    explicit Lookup(const unsigned char* bytes) : table(vld1q_u8_x2(bytes)) {}
    uint8x16_t find(uint8x16_t index) const { return vqtbl2q_u8(table, index); }
    uint8x16_t findOr(uint8x16_t kept, uint8x16_t index) const {
        return vqtbx2q_u8(kept, table, index);
    }
};

template <>
struct Lookup<3> {
    uint8x16x3_t table;
    explicit Lookup(const unsigned char* bytes) : table(vld1q_u8_x3(bytes)) {}
    uint8x16_t find(uint8x16_t index) const { return vqtbl3q_u8(table, index); }
    uint8x16_t findOr(uint8x16_t kept, uint8x16_t index) const {
        return vqtbx3q_u8(kept, table, index);
    }
};

template <>
struct Lookup<4> {
    uint8x16x4_t table;
    explicit Lookup(const unsigned char* bytes) : table(vld1q_u8_x4(bytes)) {}
    uint8x16_t find(uint8x16_t index) const { return vqtbl4q_u8(table, index); }
    uint8x16_t findOr(uint8x16_t kept, uint8x16_t index) const {
        return vqtbx4q_u8(kept, table, index);
    }
};

// Eight rows: the first four at the row's index, the others at the index less 64, which
// leaves the first four's lanes out of reach.
template <>
struct Lookup<8> {
    Lookup<4> first, second;
    explicit Lookup(const unsigned char* bytes) : first(bytes), second(bytes + 64) {}
    uint8x16_t find(uint8x16_t index) const {
        return second.findOr(first.find(index), vsubq_u8(index, vdupq_n_u8(64)));
    }
};

// The kernels are built for a number of registers of rows and of classes, and for the pieces'
// bytes 2 and 3 in one register or not, so that every lookup is unrolled; a table with fewer
// rows or classes runs on the next larger kernel, whose extra table bytes are zero.
constexpr int rowKernels[] = {1, 2, 3, 4, 8};
constexpr int classKernels[] = {1, 2, 4};

template <std::size_t count>
constexpr int kernelFor(int needed, const int (&kernels)[count]) {
    int index = 0;
    while (kernels[index] < needed) ++index;
    return index;
}

// The input goes in runs of this many blocks, each in two passes: the first finds the bytes'
// pieces and the groups' squeezes, the second squeezes and stores them. Each pass is a short
// chain of steps, so that the processor works on several blocks at once; a run's slots stay in
// the nearest cache.
constexpr std::size_t runBlocks = 32;

template <int rowRegisters, int classRegisters, bool shortTail>
char* writeBlocks(const unsigned char* input, std::size_t blocks, char* out, const Tables& tables) {
    const auto* const squeezeBytes = reinterpret_cast<const unsigned char*>(squeezes().data());
    // every table in registers, each a variable of its own: kept in an array, they go to memory
    // and are loaded anew for every block
    const uint8x16_t rowOfHigh = vld1q_u8(tables.rowOfHigh.data());
    const Lookup<rowRegisters> classOf(tables.classByRow.data());
    const Lookup<classRegisters> piece0Of(tables.pieceBytes[0].data());
    const Lookup<classRegisters> piece1Of(tables.pieceBytes[1].data());
    constexpr int tailRegisters = shortTail ? 1 : classRegisters;
    const Lookup<tailRegisters> piece2Of(tables.pieceBytes[2].data());
    const Lookup<tailRegisters> piece3Of(tables.pieceBytes[3].data());
    const Lookup<classRegisters> lengthOf(tables.lengths.data());
    const uint8x16_t one = vdupq_n_u8(1);
    // The weights of a group's lengths as the pattern's digits, times the size of a Squeeze: by
    // pairs of bytes, then by pairs of pairs, within 16 bits.
    const uint8x16_t pairWeights = vreinterpretq_u8_u16(vdupq_n_u16(1 | 5 << 8));
    const uint16x8_t quadWeights =
        vreinterpretq_u16_u32(vdupq_n_u32(1 << squeezeShift | (25 << squeezeShift) << 16));
    // by block of the run: each input byte's slots side by side, 4 input bytes, a group, in 16
    // bytes; and the groups' Squeezes and the lengths of their output, 16 bits each
    alignas(16) std::uint8_t slotsOfGroups[runBlocks][4 * 16];
    alignas(16) std::uint16_t squeezesAndLengths[runBlocks][8];
    for (std::size_t first = 0; first < blocks; first += runBlocks) {
        const std::size_t run = std::min(runBlocks, blocks - first);
        const unsigned char* const runInput = input + first * bytesPerBlock;
        for (std::size_t block = 0; block < run; ++block) {
            const uint8x16_t bytes = vld1q_u8(runInput + block * bytesPerBlock);
            const uint8x16_t index = veorq_u8(bytes, vqtbl1q_u8(rowOfHigh, vshrq_n_u8(bytes, 4)));
            const uint8x16_t classes = classOf.find(index);
            const uint8x16x4_t pieces = {{piece0Of.findOr(bytes, classes), piece1Of.find(classes),
                                          piece2Of.find(classes), piece3Of.find(classes)}};
            vst4q_u8(slotsOfGroups[block], pieces);
            const uint8x16_t lengths = lengthOf.findOr(one, classes);
            vst1q_u16(squeezesAndLengths[block],
                      vpaddq_u16(vmulq_u16(vpaddlq_u8(vmulq_u8(lengths, pairWeights)), quadWeights),
                                 vpaddlq_u8(lengths)));
        }
        for (std::size_t block = 0; block < run; ++block) {
            // the four of each kind in one word
            std::uint64_t squeezeOffsets = 0, groupLengths = 0;
            std::memcpy(&squeezeOffsets, squeezesAndLengths[block], sizeof squeezeOffsets);
            std::memcpy(&groupLengths, squeezesAndLengths[block] + 4, sizeof groupLengths);
            // Where each group's output starts, and where the block's ends: the sums of the
            // lengths before each field, which no field carries out of (4 groups of at most 16
            // bytes).
            std::uint64_t groupStarts = groupLengths * 0x0001'0001'0001'0000;
            const std::size_t blockLength = (groupLengths * 0x0001'0001'0001'0001) >> 48;
#pragma GCC unroll 4
            for (int group = 0; group < 4; ++group, squeezeOffsets >>= 16, groupStarts >>= 16) {
                const auto& squeeze = *reinterpret_cast<const Squeeze*>(
                    squeezeBytes + static_cast<std::uint16_t>(squeezeOffsets));
                vst1q_u8(
                    reinterpret_cast<std::uint8_t*>(out) + static_cast<std::uint16_t>(groupStarts),
                    vqtbl1q_u8(vld1q_u8(slotsOfGroups[block] + 16 * group),
                               vld1q_u8(squeeze.shuffle.data())));
            }
            out += blockLength;
        }
    }
    return out;
}

using WriteKernel = char* (*)(const unsigned char*, std::size_t, char*, const Tables&);

// by registers of classes, and whether the pieces' bytes 2 and 3 need one register alone
template <int rowRegisters>
constexpr WriteKernel writeKernelsOf[3][2] = {
    {writeBlocks<rowRegisters, 1, true>, writeBlocks<rowRegisters, 1, true>},
    {writeBlocks<rowRegisters, 2, false>, writeBlocks<rowRegisters, 2, true>},
    {writeBlocks<rowRegisters, 4, false>, writeBlocks<rowRegisters, 4, true>}};

constexpr const WriteKernel (*writeKernels[])[2] = {
    writeKernelsOf<1>, writeKernelsOf<2>, writeKernelsOf<3>, writeKernelsOf<4>, writeKernelsOf<8>};

static_assert(std::size(rowKernels) == std::size(writeKernels) && rowKernels[4] == maxRows &&
              16 * classKernels[2] == maxClasses);
static_assert(16 <= leetWriterRoom, "each store writes 16 bytes");

}  // namespace

std::unique_ptr<LeetBlockWriter> leetWriter(const LeetPieces& pieces) {
    const std::optional<Tables> tables = tablesFor(pieces);
    if (!tables) return nullptr;
    const int classRegisters = (tables->classes + 15) / 16;
    return std::make_unique<KernelWriter<Tables, bytesPerBlock>>(
        *tables, writeKernels[kernelFor(tables->rows, rowKernels)]
                             [kernelFor(classRegisters, classKernels)][tables->shortTail]);
}

}  // namespace transform::neon
#endif
