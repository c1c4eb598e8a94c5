#include "PortablePath.h"

#include <cstdint>
#include <cstring>

#include "platform/text/CodePage1252.h"

namespace transform::portable {
namespace {

// The alternation takes whole blocks of 16 bytes, the width of the baseline's vector registers
// (SSE2, NEON), written with the compilers' portable vector types, since no library offers this
// loop.
using Block = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t blockSize = sizeof(Block);
static_assert(blockSize % 2 == 0, "every block starts at an odd position");

// The case rules of code page 1252, written once for lanes of bytes: a block in the loop below,
// a single byte where the compiler checks them against the code page's table. Most pairs differ
// in the bit 0x20 (A–Z, À–Þ but ×), Š Œ Ž in 0x10, and Ÿ and ÿ stand apart. `lowerBit20` holds
// 0x20 in the lanes that take the lower case, and 0 in those that take the upper case.
template <typename Lanes>
constexpr Lanes alternatedCommon(Lanes bytes, Lanes lowerBit20) {
    const Lanes folded = bytes | 0x20;
    const Lanes isLetter = (Lanes)((Lanes)(folded - 'a') < 26) |
                           ((Lanes)((Lanes)(folded - 0xE0) < 31) & (Lanes)(folded != 0xF7));
    return isLetter ? (Lanes)((bytes & 0xDF) | lowerBit20) : bytes;
}

// Š Œ Ž Ÿ and their partners lie in 0x8A–0x9F and at 0xFF: most blocks have none, and skip the
// rare rules.
template <typename Lanes>
constexpr Lanes isRare(Lanes bytes) {
    return (Lanes)((Lanes)(bytes - 0x8A) < 0x16) | (Lanes)(bytes == 0xFF);
}

// `lowerBit10` holds 0x10 in the lanes that take the lower case, `yForm` the lane's form of Ÿ.
template <typename Lanes>
constexpr Lanes alternatedRare(Lanes bytes, Lanes alternated, Lanes lowerBit10, Lanes yForm) {
    const Lanes folded10 = bytes | 0x10;
    const Lanes isCaron =
        (Lanes)(folded10 == 0x9A) | (Lanes)(folded10 == 0x9C) | (Lanes)(folded10 == 0x9E);
    alternated = isCaron ? (Lanes)((bytes & 0xEF) | lowerBit10) : alternated;
    const Lanes isY = (Lanes)(bytes == 0x9F) | (Lanes)(bytes == 0xFF);
    return isY ? yForm : alternated;
}

// Every byte, in either case, as the code page's table has it; and the rare rules, which a block
// with a rare byte applies to all its lanes, leave every other byte as it was.
constexpr bool rulesAgreeWithTheCodePage() {
    using platform::codepage1252::caseTables;
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<unsigned char>(value);
        for (const bool lower : {true, false}) {
            const unsigned char common = alternatedCommon<unsigned char>(byte, lower ? 0x20 : 0);
            const unsigned char rare =
                alternatedRare<unsigned char>(byte, common, lower ? 0x10 : 0, lower ? 0xFF : 0x9F);
            const unsigned char expected = lower ? caseTables.lower[byte] : caseTables.upper[byte];
            if ((isRare<unsigned char>(byte) ? rare : common) != expected) return false;
            if (!isRare<unsigned char>(byte) && rare != common) return false;
        }
    }
    return true;
}
static_assert(rulesAgreeWithTheCodePage(), "the alternation's rules are the code page's");

// index 0 is position 1, which is odd: lower case
constexpr Block lowerBit20 = {0x20, 0, 0x20, 0, 0x20, 0, 0x20, 0,
                              0x20, 0, 0x20, 0, 0x20, 0, 0x20, 0};
constexpr Block lowerBit10 = lowerBit20 >> 1;
constexpr Block yForms = {0xFF, 0x9F, 0xFF, 0x9F, 0xFF, 0x9F, 0xFF, 0x9F,
                          0xFF, 0x9F, 0xFF, 0x9F, 0xFF, 0x9F, 0xFF, 0x9F};

void alternate1252(const char* source, char* result, std::size_t size) {
    std::size_t index = 0;
    for (; index + blockSize <= size; index += blockSize) {
        Block bytes;
        std::memcpy(&bytes, source + index, blockSize);
        Block alternated = alternatedCommon(bytes, lowerBit20);
        const Block rare = isRare(bytes);
        std::uint64_t rareWords[2];
        std::memcpy(rareWords, &rare, sizeof rareWords);
        if ((rareWords[0] | rareWords[1]) != 0) {
            alternated = alternatedRare(bytes, alternated, lowerBit10, yForms);
        }
        std::memcpy(result + index, &alternated, blockSize);
    }
    for (; index < size; ++index) {
        const auto byte = static_cast<unsigned char>(source[index]);
        result[index] =
            static_cast<char>(index % 2 == 0 ? platform::codepage1252::lowerCaseOf(byte)
                                             : platform::codepage1252::upperCaseOf(byte));
    }
}

// Any code page other than 1252: the system's table, byte by byte.
void alternateByTable(const char* source, char* result, std::size_t size,
                      const platform::CaseTable& table) {
    for (std::size_t index = 0; index < size; ++index) {
        const auto byte = static_cast<unsigned char>(source[index]);
        result[index] = static_cast<char>(index % 2 == 0 ? table.lower[byte] : table.upper[byte]);
    }
}

bool always() { return true; }

std::unique_ptr<LeetBlockWriter> noLeetWriter(const LeetPieces&) { return nullptr; }

}  // namespace

// Words of 8 bytes, each with its bytes swapped: one instruction on most processors, where the
// baseline has no byte shuffle.
void reverse(const char* source, char* result, std::size_t size) {
    std::size_t index = 0;
    for (; index + sizeof(std::uint64_t) <= size; index += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, source + size - index - sizeof word, sizeof word);
        word = __builtin_bswap64(word);
        std::memcpy(result + index, &word, sizeof word);
    }
    for (; index < size; ++index) {
        result[index] = source[size - 1 - index];
    }
}

void alternateCase(const char* source, char* result, std::size_t size,
                   const platform::CaseTable& table) {
    if (table.isCodePage1252) {
        alternate1252(source, result, size);
    } else {
        alternateByTable(source, result, size, table);
    }
}

const TransformPath path = {
    .name = "portable",
    .instructions = "the compiler's baseline",
    .runsHere = always,
    .reverse = reverse,
    .alternateCase = alternateCase,
    .leetWriter = noLeetWriter,
};

}  // namespace transform::portable
