// The reversal and the alternation on the NEON path: whole blocks of 64 bytes, four registers, at
// a time.
#include <array>
#include <cstdint>

#include "../portable/PortablePath.h"
#include "NeonKernels.h"
#include "platform/text/CodePage1252.h"

#if LETTERJIG_NEON_BUILT
#include <arm_neon.h>

namespace transform::neon {
namespace {

constexpr std::size_t blockSize = 4 * sizeof(uint8x16_t);
static_assert(blockSize % 2 == 0, "every block starts at an odd position");

using Lanes16 = std::array<unsigned char, 16>;

// The case rules of code page 1252 as lanes of a kind apply them: a lane at an even index takes
// the lower case, so there the upper-case letters turn, and at an odd index the lower-case ones.
// Outside the rare bytes below, a letter's two cases differ in the bit 0x20 alone, and the
// letters that turn lie in two ranges: the ASCII ones, and those from À (or à) on but ×
// (or ÷), the gap.
struct LaneRule {
    unsigned char asciiFirst;
    unsigned char latinFirst;
    unsigned char latinGap;
};
constexpr LaneRule atEvenIndexes = {'A', 0xC0, 0xD7}, atOddIndexes = {'a', 0xE0, 0xF7};
constexpr unsigned char asciiLetters = 26, latinLetters = 31, caseBit = 0x20;
// Š Œ Ž Ÿ, their partners and ÿ turn otherwise; a block with a byte from their range goes by the
// table. Besides them the range holds ’ “ ” – — and the like, which it takes along.
constexpr unsigned char rareFirst = 0x8A, rareCount = 0x16, rareLast = 0xFF;

// A range's test as the lanes make it, by a subtraction that wraps and an unsigned comparison.
constexpr bool inRange(unsigned char byte, unsigned char first, unsigned char count) {
    return static_cast<unsigned char>(byte - first) < count;
}

constexpr unsigned char asciiTurn(unsigned char byte, const LaneRule& rule) {
    return inRange(byte, rule.asciiFirst, asciiLetters) ? caseBit : 0;
}

constexpr unsigned char commonTurn(unsigned char byte, const LaneRule& rule) {
    const bool latin = inRange(byte, rule.latinFirst, latinLetters) && byte != rule.latinGap;
    return static_cast<unsigned char>(asciiTurn(byte, rule) | (latin ? caseBit : 0));
}

constexpr bool isRare(unsigned char byte) {
    return inRange(byte, rareFirst, rareCount) || byte == rareLast;
}

// A block with no byte from 0x80 on takes the ASCII rule, any other block without a rare byte
// the common one: each gives the code page's case wherever it is taken.
constexpr bool rulesAgreeWithTheCodePage() {
    using platform::codepage1252::caseTables;
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<unsigned char>(value);
        for (const bool odd : {false, true}) {
            const LaneRule& rule = odd ? atOddIndexes : atEvenIndexes;
            const unsigned char expected = odd ? caseTables.upper[byte] : caseTables.lower[byte];
            if (byte < 0x80 && (byte ^ asciiTurn(byte, rule)) != expected) return false;
            if (!isRare(byte) && (byte ^ commonTurn(byte, rule)) != expected) return false;
        }
    }
    return true;
}
static_assert(rulesAgreeWithTheCodePage(), "the lanes' rules give the code page's cases");

constexpr Lanes16 byParity(unsigned char even, unsigned char odd) {
    Lanes16 lanes{};
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) lanes[lane] = lane % 2 ? odd : even;
    return lanes;
}

constexpr Lanes16 asciiFirsts = byParity(atEvenIndexes.asciiFirst, atOddIndexes.asciiFirst);
constexpr Lanes16 latinFirsts = byParity(atEvenIndexes.latinFirst, atOddIndexes.latinFirst);
constexpr Lanes16 latinGaps = byParity(atEvenIndexes.latinGap, atOddIndexes.latinGap);

inline uint8x16_t inRange(uint8x16_t bytes, uint8x16_t first, uint8x16_t count) {
    return vcltq_u8(vsubq_u8(bytes, first), count);
}

// Whether any lane of the four is from 0x80 on: the pairwise maximum keeps the top bits of 16
// lanes in 8, one word.
inline bool anyFrom0x80(const uint8x16x4_t& bytes) {
    const uint8x16_t any =
        vorrq_u8(vorrq_u8(bytes.val[0], bytes.val[1]), vorrq_u8(bytes.val[2], bytes.val[3]));
    return (vgetq_lane_u64(vreinterpretq_u64_u8(vpmaxq_u8(any, any)), 0) & 0x8080808080808080) != 0;
}

// Whether any lane of the four is a rare byte: the four registers' marks taken together in a
// tree, not a chain, and their pairwise maximum in one word.
inline bool anyRare(const uint8x16x4_t& bytes) {
    const uint8x16_t rareFrom = vdupq_n_u8(rareFirst), rareSpan = vdupq_n_u8(rareCount);
    const uint8x16_t rareAlone = vdupq_n_u8(rareLast);
    uint8x16_t rare[4];
#pragma GCC unroll 4
    for (int lane = 0; lane < 4; ++lane) {
        rare[lane] = vorrq_u8(inRange(bytes.val[lane], rareFrom, rareSpan),
                              vceqq_u8(bytes.val[lane], rareAlone));
    }
    const uint8x16_t any = vorrq_u8(vorrq_u8(rare[0], rare[1]), vorrq_u8(rare[2], rare[3]));
    return vgetq_lane_u64(vreinterpretq_u64_u8(vpmaxq_u8(any, any)), 0) != 0;
}

// The blocks go in runs of one kind, each kind in a loop of its own: the ASCII blocks by their
// rule, and a block with a byte from 0x80 on by the common rule or, where it holds a rare byte,
// by the table. In one loop, the compiler computes every rule for every block ahead of the test
// that picks one.
void alternate1252(const char* source, char* result, std::size_t size,
                   const platform::CaseTable& table) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(source);
    auto* out = reinterpret_cast<std::uint8_t*>(result);
    const uint8x16_t asciiFirst = vld1q_u8(asciiFirsts.data());
    const uint8x16_t latinFirst = vld1q_u8(latinFirsts.data());
    const uint8x16_t latinGap = vld1q_u8(latinGaps.data());
    const uint8x16_t asciiCount = vdupq_n_u8(asciiLetters);
    const uint8x16_t latinCount = vdupq_n_u8(latinLetters);
    const uint8x16_t turn = vdupq_n_u8(caseBit);
    std::size_t index = 0;
    while (index + blockSize <= size) {
        for (; index + blockSize <= size; index += blockSize) {
            uint8x16x4_t bytes = vld1q_u8_x4(in + index);
            if (anyFrom0x80(bytes)) break;
#pragma GCC unroll 4
            for (uint8x16_t& lane : bytes.val) {
                lane = veorq_u8(lane, vandq_u8(inRange(lane, asciiFirst, asciiCount), turn));
            }
            vst1q_u8_x4(out + index, bytes);
        }
        for (; index + blockSize <= size; index += blockSize) {
            uint8x16x4_t bytes = vld1q_u8_x4(in + index);
            if (!anyFrom0x80(bytes)) break;
            if (anyRare(bytes)) {
                portable::alternateCase(source + index, result + index, blockSize, table);
                continue;
            }
#pragma GCC unroll 4
            for (uint8x16_t& lane : bytes.val) {
                const uint8x16_t latin =
                    vbicq_u8(inRange(lane, latinFirst, latinCount), vceqq_u8(lane, latinGap));
                const uint8x16_t letter = vorrq_u8(inRange(lane, asciiFirst, asciiCount), latin);
                lane = veorq_u8(lane, vandq_u8(letter, turn));
            }
            vst1q_u8_x4(out + index, bytes);
        }
    }
    portable::alternateCase(source + index, result + index, size - index, table);
}

inline uint8x16_t reversed(uint8x16_t bytes) {
    const uint8x16_t halvesReversed = vrev64q_u8(bytes);
    return vextq_u8(halvesReversed, halvesReversed, 8);
}

}  // namespace

// Each register reversed by halves of 8 bytes and the swap of the halves, two of the simplest
// instructions, which every processor runs two at a time.
void reverse(const char* source, char* result, std::size_t size) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(source);
    auto* out = reinterpret_cast<std::uint8_t*>(result);
    std::size_t index = 0;
    for (; index + blockSize <= size; index += blockSize) {
        const uint8x16x4_t bytes = vld1q_u8_x4(in + size - index - blockSize);
        const uint8x16x4_t backwards = {{reversed(bytes.val[3]), reversed(bytes.val[2]),
                                         reversed(bytes.val[1]), reversed(bytes.val[0])}};
        vst1q_u8_x4(out + index, backwards);
    }
    // what is left is the start of the source, reversed at the end of the result
    portable::reverse(source, result + index, size - index);
}

// The rules hold for code page 1252 alone; any other code page goes by its table.
void alternateCase(const char* source, char* result, std::size_t size,
                   const platform::CaseTable& table) {
    if (table.isCodePage1252) {
        alternate1252(source, result, size, table);
    } else {
        portable::alternateCase(source, result, size, table);
    }
}

}  // namespace transform::neon
#endif
