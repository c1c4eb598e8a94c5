/*
 * Checks alternation and reversal on whichever path fastestPath() picks, first against fixed texts
 * with written-out results, then through laws that must hold whatever the bytes are.
 */
#include "CaseAndOrder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace transform;
using namespace std::string_literals;

TEST(AlternateCase, CountsEveryBytePosition) {
    // The s suffix keeps the bytes behind a NUL; as a plain literal, "a\0b\0" would end after its
    // first byte.
    struct Case {
        Text source, expected;
    } cases[] = {
        {"", ""},
        {"hello world", "hElLo wOrLd"},  // the space is position 6
        {"ABC", "aBc"},
        {"1a2b", "1A2B"},  // digits take the odd positions
        {"sizefun", "sIzEfUn"},
        {"Q", "q"},
        {"\xE4\xF6\xFC", "\xE4\xD6\xFC"},          // äöü becomes äÖü
        {"\xFF\xFF\x9F\x9F", "\xFF\x9F\xFF\x9F"},  // ÿ and Ÿ
        {"\xDF\xDF\xB5\xB5", "\xDF\xDF\xB5\xB5"},  // ß and µ have no partner
        {"a\0b\0"s, "a\0b\0"s},                    // a NUL takes a position as well
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AlternateCase(c.source), c.expected) << c.source;
    }
}

TEST(ReverseText, ReversesBytes) {
    struct Case {
        Text source, expected;
    } cases[] = {
        {"", ""},
        {"Hello", "olleH"},
        {"x", "x"},
        {"Backward", "drawkcaB"},
        {"a\0\xE4"s, "\xE4\0a"s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReverseText(c.source), c.expected) << c.source;
    }
}

TEST(CaseAndOrder, LawsHoldOnRandomBytes) {
    // A fixed seed repeats the same texts on every run, so a failure can be reproduced.
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> byte(0, 255);
    // The lengths 0 to 199 cover inputs shorter than a 64-byte register, exact multiples of it and
    // leftover tails.
    for (int round = 0; round < 200; ++round) {
        Text source(static_cast<std::size_t>(round), '\0');
        for (char& character : source) character = static_cast<char>(byte(random));

        EXPECT_EQ(ReverseText(ReverseText(source)), source);
        // A second pass changes nothing, since each byte keeps its position and already has the
        // case that position asks for.
        EXPECT_EQ(AlternateCase(AlternateCase(source)), AlternateCase(source));
        EXPECT_EQ(AlternateCase(source).size(), source.size());
    }
}

}  // namespace
