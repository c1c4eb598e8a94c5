#pragma once

#include <array>

namespace platform {

// The case of single bytes as the system's ANSI code page has it.
struct CaseTable {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    // Whether it is code page 1252's table, for which faster paths are written.
    bool isCodePage1252 = false;
};

// On Windows, what CharUpperBuffA and CharLowerBuffA make of each byte in the active ANSI code
// page, read once for all 256 bytes; elsewhere the program's own code page, 1252.
const CaseTable& systemCaseTable();

}  // namespace platform
