// Leet substitution on the AVX2 path: whole blocks of 32 input bytes at a time.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "../KernelWriter.h"
#include "Avx2Kernels.h"

#if LETTERJIG_AVX2_BUILT
#include <immintrin.h>

namespace transform::avx2 {
namespace {

constexpr std::size_t bytesPerBlock = 32;
// every input byte is given this many output bytes, its slots; the slots past a byte's own piece
// are squeezed out when a group of 4 input bytes is stored
constexpr int slots = 4;
constexpr int maxRows = 8;
constexpr int maxClassBlocks = 4;
// A piece's length is kept times 32, shifted into the top 3 bits of a byte. Up to 32 classes, the
// rows give a byte's class in the low 5 bits beside it, so that the lengths need no lookups of
// their own.
constexpr int maxFoldedBlocks = 2;
constexpr int lengthShift = 5;

// A byte-shuffle table, its 16 bytes twice, once for each half of a 32-byte register.
using Table16 = std::array<unsigned char, 32>;

// A function of the byte, looked up by rows. A byte's row is that of its high nibble, and rows
// that are the same are kept once. Row 0 has the same value in every column, `first`: where no
// row of the byte values is like that, row 0 is one that no byte has. A byte-shuffle finds
// nothing where its index has the top bit set, and each table r is looked up at the index
// low + 16 * (7 - row + r), which has that bit clear exactly for the rows from r on: so table r
// holds the difference of row r and row r - 1, and `first` and the lookups of tables 1 on, added
// up with exclusive or, give the byte's own row.
struct RowTables {
    int rows = 1;  // up to 8, row 0 among them
    unsigned char first = 0;
    // by high nibble: the nibble itself, exclusive or 16 * (7 - the nibble's row), so that an
    // exclusive or with the byte leaves the byte's low nibble beside its row
    alignas(32) Table16 base{};
    alignas(32) std::array<Table16, maxRows> steps{};  // from 1 on; beyond `rows` all zero
};

// A byte's piece is found through its class: one for each distinct replacement, from the longest
// down, then one for the bytes that stand for themselves. The classes' functions (the piece's
// bytes 0 to 3, then its length times 32) are kept the same way as the rows, in blocks of 16
// classes: block b is looked up at class - 16 * b and holds the difference of its classes' values
// and those of block b - 1. Where no more than 16 pieces are longer than 2 bytes, the piece's bytes
// 2 and 3 are found in block 0 alone, looked up at class + 0x70, which finds nothing from class 16
// on.
struct Tables {
    RowTables classes;
    int blocks = 1;  // of 16 classes, up to 4
    bool shortTail = false;
    unsigned char itselfClass = 0;
    alignas(32) std::array<std::array<Table16, maxClassBlocks>, slots + 1> byClass{};
};

void setTable(Table16& table, int index, unsigned char value) {
    table[index] = value;
    table[index + 16] = value;
}

// The rows of a function of the byte: false where they are more than the lookups take.
bool fillRows(RowTables& tables, const std::array<int, 256>& valueOf) {
    using Row = std::array<int, 16>;
    std::vector<Row> rows;
    std::array<int, 16> rowOf{};
    for (int high = 0; high < 16; ++high) {
        Row row;
        for (int low = 0; low < 16; ++low) row[low] = valueOf[high * 16 + low];
        auto found = std::find(rows.begin(), rows.end(), row);
        if (found == rows.end()) found = rows.insert(rows.end(), row);
        rowOf[high] = static_cast<int>(found - rows.begin());
    }
    // row 0 has one value in every column, so that it needs no lookup
    const auto uniform = std::find_if(rows.begin(), rows.end(), [](const Row& row) {
        return std::all_of(row.begin(), row.end(), [&row](int value) { return value == row[0]; });
    });
    if (uniform == rows.end()) {
        rows.insert(rows.begin(), Row{});
        for (int& row : rowOf) ++row;
    } else {
        const int moved = static_cast<int>(uniform - rows.begin());
        std::swap(rows[0], rows[moved]);
        for (int& row : rowOf) row = row == moved ? 0 : row == 0 ? moved : row;
    }
    if (static_cast<int>(rows.size()) > maxRows) return false;
    tables.rows = static_cast<int>(rows.size());
    tables.first = static_cast<unsigned char>(rows[0][0]);
    for (int high = 0; high < 16; ++high) {
        setTable(tables.base, high, static_cast<unsigned char>(16 * high ^ 16 * (7 - rowOf[high])));
    }
    for (int row = 1; row < tables.rows; ++row) {
        for (int low = 0; low < 16; ++low) {
            setTable(tables.steps[row], low,
                     static_cast<unsigned char>(rows[row][low] ^ rows[row - 1][low]));
        }
    }
    return true;
}

// Nothing where a piece is longer than 4 bytes, or the rows or classes are more than the lookups
// take.
std::optional<Tables> tablesFor(const LeetPieces& pieces) {
    const LeetClasses found = leetClassesOf(pieces);
    const std::vector<std::string_view>& classes = found.replacements;
    if (!classes.empty() && classes.front().size() > slots) return std::nullopt;
    // the bytes that stand for themselves are the class after the replacements'
    const int itself = static_cast<int>(classes.size());
    if (itself + 1 > 16 * maxClassBlocks) return std::nullopt;
    std::array<int, 256> classOf{};
    std::copy(found.classOf.begin(), found.classOf.end(), classOf.begin());

    Tables tables;
    tables.itselfClass = static_cast<unsigned char>(itself);
    tables.blocks = (itself + 1 + 15) / 16;
    tables.shortTail = std::count_if(classes.begin(), classes.end(),
                                     [](std::string_view piece) { return piece.size() > 2; }) <= 16;
    if (tables.blocks <= maxFoldedBlocks) {
        for (int byte = 0; byte < 256; ++byte) {
            const int length =
                pieces.decided[byte] ? static_cast<int>(pieces.replacements[byte].size()) : 1;
            classOf[byte] |= length << lengthShift;
        }
    }
    if (!fillRows(tables.classes, classOf)) return std::nullopt;
    // the function's value for a class: a byte of the piece, or its length
    const auto valueOf = [&](int function, int number) -> unsigned char {
        if (number > itself) return 0;
        if (number == itself) {
            return function == slots ? 1 << lengthShift : 0;  // the byte itself goes in later
        }
        const std::string_view piece = classes[number];
        if (function == slots) return static_cast<unsigned char>(piece.size() << lengthShift);
        return function < static_cast<int>(piece.size())
                   ? static_cast<unsigned char>(piece[function])
                   : 0;
    };
    for (int function = 0; function <= slots; ++function) {
        for (int block = 0; block < tables.blocks; ++block) {
            for (int low = 0; low < 16; ++low) {
                const unsigned char before =
                    block == 0 ? 0 : valueOf(function, 16 * (block - 1) + low);
                setTable(tables.byClass[function][block], low,
                         static_cast<unsigned char>(valueOf(function, 16 * block + low) ^ before));
            }
        }
    }
    return tables;
}

// The shuffle that squeezes the unused slots out of a group of 4 input bytes, and the length of
// the group's output, by the bytes' lengths: the pattern l0 + 5 * l1 + 25 * l2 + 125 * l3. Each
// is kept in 32 bytes, so that the pattern times 32, which the vector code computes, is where it
// starts, and one cache line holds both.
struct alignas(32) Squeeze {
    std::array<unsigned char, 16> shuffle;
    std::size_t length;  // a word, which an addition takes straight from memory
};

constexpr int patterns = 625;

const std::array<Squeeze, patterns>& squeezes() {
    static const std::array<Squeeze, patterns> built = [] {
        std::array<Squeeze, patterns> made{};
        for (int pattern = 0; pattern < patterns; ++pattern) {
            int out = 0;
            for (int byte = 0, rest = pattern; byte < 4; ++byte, rest /= 5) {
                for (int slot = 0; slot < rest % 5; ++slot) {
                    made[pattern].shuffle[out++] = static_cast<unsigned char>(byte * slots + slot);
                }
            }
            made[pattern].length = static_cast<std::size_t>(out);
            for (; out < 16; ++out) made[pattern].shuffle[out] = 0x80;
        }
        return made;
    }();
    return built;
}

LETTERJIG_AVX2 inline __m256i load(const Table16& table) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(table.data()));
}

// The kernels are built for a fixed number of rows and blocks of classes, and for the piece's
// bytes 2 and 3 in block 0 alone or not, so that every lookup is unrolled; a table with fewer
// rows or blocks runs on the next larger kernel, whose extra tables are zero.
constexpr int rowKernels[] = {2, 4, 6, 8};
constexpr int blockKernels[] = {1, 2, 4};

template <std::size_t count>
constexpr int kernelFor(int needed, const int (&kernels)[count]) {
    int index = 0;
    while (kernels[index] < needed) ++index;
    return index;
}

// The tables in registers, loaded once: stores through the output might otherwise change, as
// far as the compiler knows, what a table in memory holds, and it would load every table anew
// for every block.
template <int rows>
struct RowRegisters {
    __m256i base;
    __m256i steps[rows];  // from 1 on
    __m256i first;

    LETTERJIG_AVX2 explicit RowRegisters(const RowTables& tables)
        : base(load(tables.base)), first(_mm256_set1_epi8(static_cast<char>(tables.first))) {
        for (int row = 1; row < rows; ++row) steps[row] = load(tables.steps[row]);
    }
};

template <int blocks>
struct ClassRegisters {
    __m256i blockTables[blocks];

    LETTERJIG_AVX2 explicit ClassRegisters(const std::array<Table16, maxClassBlocks>& function) {
        for (int block = 0; block < blocks; ++block) blockTables[block] = load(function[block]);
    }
};

template <int rows>
LETTERJIG_AVX2 inline __m256i classesOf(__m256i bytes, const RowRegisters<rows>& tables) {
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F));
    __m256i index = _mm256_xor_si256(bytes, _mm256_shuffle_epi8(tables.base, high));
    __m256i found = tables.first;
#pragma GCC unroll 8
    for (int row = 1; row < rows; ++row) {
        index = _mm256_add_epi8(index, _mm256_set1_epi8(16));
        found = _mm256_xor_si256(found, _mm256_shuffle_epi8(tables.steps[row], index));
    }
    return found;
}

// A function of the class, by its blocks of 16 classes: block b is looked up at class - 16 * b.
template <int blocks>
LETTERJIG_AVX2 inline __m256i byClass(__m256i classes, const ClassRegisters<blocks>& function) {
    __m256i found = _mm256_shuffle_epi8(function.blockTables[0], classes);
#pragma GCC unroll 4
    for (int block = 1; block < blocks; ++block) {
        classes = _mm256_sub_epi8(classes, _mm256_set1_epi8(16));
        found = _mm256_xor_si256(found, _mm256_shuffle_epi8(function.blockTables[block], classes));
    }
    return found;
}

// Stores a group's slots squeezed, the Squeeze at `offset` bytes from the first.
LETTERJIG_AVX2 inline char* store(char* out, __m128i slotBytes, std::uint32_t offset,
                                  const unsigned char* squeezes) {
    const auto& squeeze = *reinterpret_cast<const Squeeze*>(squeezes + offset);
    const __m128i shuffle =
        _mm_load_si128(reinterpret_cast<const __m128i*>(squeeze.shuffle.data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(slotBytes, shuffle));
    return out + squeeze.length;
}

// The input goes in runs of this many blocks, each in two passes: the first finds the bytes'
// classes and the groups' squeezes, the second their pieces, and stores them. Each pass is a
// short chain of steps, so that the processor works on several blocks at once; a run's classes
// and squeezes stay in the nearest cache.
constexpr std::size_t runBlocks = 32;

template <int rows, int classBlocks, bool shortTail>
LETTERJIG_AVX2 char* writeBlocks(const unsigned char* input, std::size_t blocks, char* out,
                                 const Tables& tables) {
    const auto* const squeezeBytes = reinterpret_cast<const unsigned char*>(squeezes().data());
    const __m256i itself = _mm256_set1_epi8(static_cast<char>(tables.itselfClass));
    constexpr bool folded = classBlocks <= maxFoldedBlocks;
    static_assert(sizeof(Squeeze) == 1 << lengthShift);
    const __m256i classMask = _mm256_set1_epi8((1 << lengthShift) - 1);
    const __m256i pairWeights = _mm256_set1_epi16(1 | 5 << 8);
    const __m256i quadWeights = _mm256_set1_epi32(1 | 25 << 16);
    const RowRegisters<rows> rowTables(tables.classes);
    const ClassRegisters<classBlocks> lengthTables(tables.byClass[slots]);
    const ClassRegisters<classBlocks> headTables[2] = {
        ClassRegisters<classBlocks>(tables.byClass[0]),
        ClassRegisters<classBlocks>(tables.byClass[1])};
    constexpr int tailBlocks = shortTail ? 1 : classBlocks;
    const ClassRegisters<tailBlocks> tailTables[2] = {
        ClassRegisters<tailBlocks>(tables.byClass[2]),
        ClassRegisters<tailBlocks>(tables.byClass[3])};
    alignas(32) unsigned char classes[runBlocks][bytesPerBlock];
    // each group of 4 input bytes' pattern of lengths times the size of a Squeeze: groups 0 to 3
    // from the low half of the block, 4 to 7 from the high half
    alignas(32) std::uint32_t offsets[runBlocks][8];
    for (std::size_t first = 0; first < blocks; first += runBlocks) {
        const std::size_t run = std::min(runBlocks, blocks - first);
        const unsigned char* const runInput = input + first * bytesPerBlock;
        for (std::size_t block = 0; block < run; ++block) {
            const __m256i bytes = _mm256_loadu_si256(
                reinterpret_cast<const __m256i*>(runInput + block * bytesPerBlock));
            const __m256i found = classesOf<rows>(bytes, rowTables);
            __m256i lengthsBy32;
            if constexpr (folded) {
                _mm256_store_si256(reinterpret_cast<__m256i*>(classes[block]),
                                   _mm256_and_si256(found, classMask));
                lengthsBy32 = _mm256_andnot_si256(classMask, found);
            } else {
                _mm256_store_si256(reinterpret_cast<__m256i*>(classes[block]), found);
                lengthsBy32 = byClass<classBlocks>(found, lengthTables);
            }
            // the lengths times 32, the size of a Squeeze, weighed as the pattern's digits
            _mm256_store_si256(
                reinterpret_cast<__m256i*>(offsets[block]),
                _mm256_madd_epi16(_mm256_maddubs_epi16(lengthsBy32, pairWeights), quadWeights));
        }
        for (std::size_t block = 0; block < run; ++block) {
            const __m256i bytes = _mm256_loadu_si256(
                reinterpret_cast<const __m256i*>(runInput + block * bytesPerBlock));
            const __m256i classesOfBytes =
                _mm256_load_si256(reinterpret_cast<const __m256i*>(classes[block]));
            const __m256i piece0 =
                _mm256_blendv_epi8(byClass<classBlocks>(classesOfBytes, headTables[0]), bytes,
                                   _mm256_cmpeq_epi8(classesOfBytes, itself));
            const __m256i piece1 = byClass<classBlocks>(classesOfBytes, headTables[1]);
            const __m256i tailIndex = shortTail
                                          ? _mm256_add_epi8(classesOfBytes, _mm256_set1_epi8(0x70))
                                          : classesOfBytes;
            const __m256i piece2 = byClass<tailBlocks>(tailIndex, tailTables[0]);
            const __m256i piece3 = byClass<tailBlocks>(tailIndex, tailTables[1]);
            // the slots of each input byte side by side; every half of a register holds a
            // group: groups 0 to 3 in the low halves, 4 to 7 in the high ones
            const __m256i low01 = _mm256_unpacklo_epi8(piece0, piece1);
            const __m256i low23 = _mm256_unpacklo_epi8(piece2, piece3);
            const __m256i high01 = _mm256_unpackhi_epi8(piece0, piece1);
            const __m256i high23 = _mm256_unpackhi_epi8(piece2, piece3);
            const __m256i groups[4] = {
                _mm256_unpacklo_epi16(low01, low23), _mm256_unpackhi_epi16(low01, low23),
                _mm256_unpacklo_epi16(high01, high23), _mm256_unpackhi_epi16(high01, high23)};
#pragma GCC unroll 4
            for (int group = 0; group < 4; ++group) {
                out = store(out, _mm256_castsi256_si128(groups[group]), offsets[block][group],
                            squeezeBytes);
            }
#pragma GCC unroll 4
            for (int group = 0; group < 4; ++group) {
                out = store(out, _mm256_extracti128_si256(groups[group], 1),
                            offsets[block][4 + group], squeezeBytes);
            }
        }
    }
    return out;
}

using WriteKernel = char* (*)(const unsigned char*, std::size_t, char*, const Tables&);

// by rows, blocks of classes, and whether the piece's bytes 2 and 3 need block 0 alone
template <int rows>
constexpr WriteKernel writeKernelsOf[3][2] = {
    {writeBlocks<rows, 1, true>, writeBlocks<rows, 1, true>},
    {writeBlocks<rows, 2, false>, writeBlocks<rows, 2, true>},
    {writeBlocks<rows, 4, false>, writeBlocks<rows, 4, true>}};

constexpr const WriteKernel (*writeKernels[])[2] = {writeKernelsOf<2>, writeKernelsOf<4>,
                                                    writeKernelsOf<6>, writeKernelsOf<8>};

static_assert(std::size(rowKernels) == std::size(writeKernels) && rowKernels[3] == maxRows &&
              blockKernels[2] == maxClassBlocks);
static_assert(16 <= leetWriterRoom, "each store writes 16 bytes");

}  // namespace

std::unique_ptr<LeetBlockWriter> leetWriter(const LeetPieces& pieces) {
    const std::optional<Tables> tables = tablesFor(pieces);
    if (!tables) return nullptr;
    return std::make_unique<KernelWriter<Tables, bytesPerBlock>>(
        *tables, writeKernels[kernelFor(tables->classes.rows, rowKernels)]
                             [kernelFor(tables->blocks, blockKernels)][tables->shortTail]);
}

}  // namespace transform::avx2
#endif
