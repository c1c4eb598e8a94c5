#pragma once

#include <optional>

#include "Text.h"

// Code page 1252 as the program sees it: the case pairs of its letters and the Unicode
// character of every byte. One table serves the case conversions and the window's conversion
// to and from Unicode.
namespace platform::codepage1252 {

// The byte's upper- or lower-case partner; a byte without one (digits, ß, µ, ƒ, ×, ÷, every
// byte the code page leaves undefined) is its own.
unsigned char upperCaseOf(unsigned char byte);
unsigned char lowerCaseOf(unsigned char byte);

Text upperCase(Text text);
Text lowerCase(Text text);

// Every byte has a character, so a text survives the round trip to Unicode unchanged; the five
// bytes the code page leaves undefined stand for the C1 control characters of the same value.
char16_t unicodeOf(unsigned char byte);

// The byte of a Unicode character, or nothing when the code page lacks it.
std::optional<unsigned char> byteOf(char32_t character);

}  // namespace platform::codepage1252
