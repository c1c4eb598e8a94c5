#include "Avx2Leet.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#if LETTERJIG_AVX2_VECTORS
#include <immintrin.h>
#endif

namespace transform::avx2leet {

namespace {

constexpr int slots = 4;
constexpr int maxRows = 8;
constexpr int maxBlocks = 4;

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
        setTable(tables.base, high, static_cast<unsigned char>(16 * (7 - rowOf[high])));
    }
    for (int row = 1; row < tables.rows; ++row) {
        for (int low = 0; low < 16; ++low) {
            setTable(tables.steps[row], low,
                     static_cast<unsigned char>(rows[row][low] ^ rows[row - 1][low]));
        }
    }
    return true;
}

}  // namespace

std::optional<Tables> tablesFor(const std::array<std::string_view, 256>& replacements,
                                const std::array<bool, 256>& decided) {
    std::vector<std::string_view> classes;  // the distinct replacements
    std::array<int, 256> classOf{};
    for (int byte = 0; byte < 256; ++byte) {
        if (!decided[byte]) continue;
        if (replacements[byte].size() > slots) return std::nullopt;
        const auto found = std::find(classes.begin(), classes.end(), replacements[byte]);
        classOf[byte] = static_cast<int>(found - classes.begin());
        if (found == classes.end()) classes.push_back(replacements[byte]);
    }
    const int itself = static_cast<int>(classes.size());
    for (int byte = 0; byte < 256; ++byte) {
        if (!decided[byte]) classOf[byte] = itself;
    }
    if (itself + 1 > 16 * maxBlocks) return std::nullopt;

    Tables tables;
    tables.itselfClass = static_cast<unsigned char>(itself);
    tables.blocks = (itself + 1 + 15) / 16;
    if (!fillRows(tables.classes, classOf)) return std::nullopt;
    std::array<int, 256> lengthOf;
    for (int byte = 0; byte < 256; ++byte) {
        lengthOf[byte] = decided[byte] ? static_cast<int>(replacements[byte].size()) : 1;
    }
    if (!fillRows(tables.lengths, lengthOf)) return std::nullopt;
    // the function's value for a class: a byte of the piece, or its length
    const auto valueOf = [&](int function, int number) -> unsigned char {
        if (number > itself) return 0;
        if (number == itself) return function == slots ? 1 : 0;  // the byte itself goes in later
        const std::string_view piece = classes[number];
        if (function == slots) return static_cast<unsigned char>(piece.size());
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

#if LETTERJIG_AVX2_VECTORS
namespace {

// The shuffle that squeezes the unused slots out of a group of 4 input bytes, and the length of
// the group's output, by the bytes' lengths: the pattern l0 + 5 * l1 + 25 * l2 + 125 * l3. Each
// is kept in 32 bytes, so that the pattern times 32, which the vector code computes, is where it
// starts, and one cache line holds both.
struct alignas(32) Squeeze {
    std::array<unsigned char, 16> shuffle;
    unsigned char length;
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
            made[pattern].length = static_cast<unsigned char>(out);
            for (; out < 16; ++out) made[pattern].shuffle[out] = 0x80;
        }
        return made;
    }();
    return built;
}

LETTERJIG_AVX2 inline __m256i load(const Table16& table) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(table.data()));
}

// The kernels are built for a fixed number of rows and blocks of classes, so that every lookup
// is unrolled; a table with fewer runs on the next larger kernel, whose extra tables are zero.
constexpr int rowKernels[] = {2, 4, 6, 8};
constexpr int blockKernels[] = {1, 2, 4};

template <std::size_t count>
constexpr int kernelFor(int needed, const int (&kernels)[count]) {
    int index = 0;
    while (kernels[index] < needed) ++index;
    return index;
}

// Each byte's value in the tables of its row.
template <int rows>
LETTERJIG_AVX2 inline __m256i byRow(__m256i low, __m256i high, const RowTables& tables) {
    __m256i index = _mm256_or_si256(low, _mm256_shuffle_epi8(load(tables.base), high));
    __m256i found = _mm256_set1_epi8(static_cast<char>(tables.first));
#pragma GCC unroll 8
    for (int row = 1; row < rows; ++row) {
        index = _mm256_add_epi8(index, _mm256_set1_epi8(16));
        found = _mm256_xor_si256(found, _mm256_shuffle_epi8(load(tables.steps[row]), index));
    }
    return found;
}

struct Nibbles {
    __m256i low, high;
};

LETTERJIG_AVX2 inline Nibbles nibblesOf(__m256i bytes) {
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    return {_mm256_and_si256(bytes, nibble), _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble)};
}

// A function of the class, by its blocks of 16 classes: block b is looked up at class - 16 * b.
template <int blocks>
LETTERJIG_AVX2 inline __m256i byClass(__m256i classes, const std::array<Table16, 4>& function) {
    __m256i found = _mm256_shuffle_epi8(load(function[0]), classes);
#pragma GCC unroll 4
    for (int block = 1; block < blocks; ++block) {
        classes = _mm256_sub_epi8(classes, _mm256_set1_epi8(16));
        found = _mm256_xor_si256(found, _mm256_shuffle_epi8(load(function[block]), classes));
    }
    return found;
}

template <int rows>
LETTERJIG_AVX2 std::size_t sizeOfBlocks(const unsigned char* input, std::size_t blocks,
                                        const Tables& tables) {
    __m256i sums = _mm256_setzero_si256();
    for (std::size_t block = 0; block < blocks; ++block, input += blockSize) {
        const Nibbles nibbles =
            nibblesOf(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(input)));
        const __m256i lengths = byRow<rows>(nibbles.low, nibbles.high, tables.lengths);
        sums = _mm256_add_epi64(sums, _mm256_sad_epu8(lengths, _mm256_setzero_si256()));
    }
    std::uint64_t four[4];
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(four), sums);
    return static_cast<std::size_t>(four[0] + four[1] + four[2] + four[3]);
}

// Stores a group's slots squeezed, the Squeeze at `offset` bytes from the first.
LETTERJIG_AVX2 inline char* store(char* out, __m128i slotBytes, std::uint64_t offset,
                                  const unsigned char* squeezes) {
    const auto& squeeze = *reinterpret_cast<const Squeeze*>(squeezes + offset);
    const __m128i shuffle =
        _mm_load_si128(reinterpret_cast<const __m128i*>(squeeze.shuffle.data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(slotBytes, shuffle));
    return out + squeeze.length;
}

// The low 8 bytes of a register in an integer register.
LETTERJIG_AVX2 inline std::uint64_t lowWordOf(__m128i bytes) {
    std::uint64_t word;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&word), bytes);
    return word;
}

template <int rows, int classBlocks>
LETTERJIG_AVX2 char* writeBlocks(const unsigned char* input, std::size_t blocks, char* out,
                                 const Tables& tables) {
    const auto* const squeezeBytes = reinterpret_cast<const unsigned char*>(squeezes().data());
    const __m256i itself = _mm256_set1_epi8(static_cast<char>(tables.itselfClass));
    const __m256i weights = _mm256_set1_epi32(1 | 5 << 8 | 25 << 16 | 125 << 24);
    const __m256i squeezeSize = _mm256_set1_epi16(sizeof(Squeeze));
    for (std::size_t block = 0; block < blocks; ++block, input += blockSize) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(input));
        const Nibbles nibbles = nibblesOf(bytes);
        const __m256i classes = byRow<rows>(nibbles.low, nibbles.high, tables.classes);
        const __m256i piece0 = _mm256_blendv_epi8(byClass<classBlocks>(classes, tables.byClass[0]),
                                                  bytes, _mm256_cmpeq_epi8(classes, itself));
        const __m256i piece1 = byClass<classBlocks>(classes, tables.byClass[1]);
        const __m256i piece2 = byClass<classBlocks>(classes, tables.byClass[2]);
        const __m256i piece3 = byClass<classBlocks>(classes, tables.byClass[3]);
        const __m256i lengths = byClass<classBlocks>(classes, tables.byClass[slots]);
        // each group of 4 input bytes' pattern of lengths, times the size of a Squeeze, in 16
        // bits: groups 0 to 3 in one word of 64 bits, 4 to 7 in the other, so that two moves from
        // the vector registers take them all
        const __m256i offsets =
            _mm256_madd_epi16(_mm256_maddubs_epi16(lengths, weights), squeezeSize);
        const __m256i packed = _mm256_packus_epi32(offsets, offsets);
        const std::uint64_t offsetWords[2] = {lowWordOf(_mm256_castsi256_si128(packed)),
                                              lowWordOf(_mm256_extracti128_si256(packed, 1))};
        // the slots of each input byte side by side; every half of a register holds a group:
        // groups 0 to 3 in the low halves, 4 to 7 in the high ones
        const __m256i low01 = _mm256_unpacklo_epi8(piece0, piece1);
        const __m256i low23 = _mm256_unpacklo_epi8(piece2, piece3);
        const __m256i high01 = _mm256_unpackhi_epi8(piece0, piece1);
        const __m256i high23 = _mm256_unpackhi_epi8(piece2, piece3);
        const __m256i groups[4] = {
            _mm256_unpacklo_epi16(low01, low23), _mm256_unpackhi_epi16(low01, low23),
            _mm256_unpacklo_epi16(high01, high23), _mm256_unpackhi_epi16(high01, high23)};
#pragma GCC unroll 4
        for (int group = 0; group < 4; ++group) {
            out = store(out, _mm256_castsi256_si128(groups[group]),
                        offsetWords[0] >> 16 * group & 0xFFFF, squeezeBytes);
        }
#pragma GCC unroll 4
        for (int group = 0; group < 4; ++group) {
            out = store(out, _mm256_extracti128_si256(groups[group], 1),
                        offsetWords[1] >> 16 * group & 0xFFFF, squeezeBytes);
        }
    }
    return out;
}

using SizeKernel = std::size_t (*)(const unsigned char*, std::size_t, const Tables&);
using WriteKernel = char* (*)(const unsigned char*, std::size_t, char*, const Tables&);

constexpr SizeKernel sizeKernels[] = {sizeOfBlocks<2>, sizeOfBlocks<4>, sizeOfBlocks<6>,
                                      sizeOfBlocks<8>};

template <int rows>
constexpr std::array<WriteKernel, 3> writeKernelsOf = {writeBlocks<rows, 1>, writeBlocks<rows, 2>,
                                                       writeBlocks<rows, 4>};

constexpr std::array<WriteKernel, 3> writeKernels[] = {writeKernelsOf<2>, writeKernelsOf<4>,
                                                       writeKernelsOf<6>, writeKernelsOf<8>};

static_assert(std::size(rowKernels) == std::size(sizeKernels) &&
              std::size(rowKernels) == std::size(writeKernels) && rowKernels[3] == maxRows &&
              blockKernels[2] == maxBlocks);

}  // namespace

std::size_t outputSize(const unsigned char* input, std::size_t blocks, const Tables& tables) {
    return sizeKernels[kernelFor(tables.lengths.rows, rowKernels)](input, blocks, tables);
}

char* write(const unsigned char* input, std::size_t blocks, char* out, const Tables& tables) {
    return writeKernels[kernelFor(tables.classes.rows, rowKernels)]
                       [kernelFor(tables.blocks, blockKernels)](input, blocks, out, tables);
}
#endif

}  // namespace transform::avx2leet
