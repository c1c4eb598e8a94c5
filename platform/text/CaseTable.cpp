/*
 * Builds the upper- and lower-case table for all 256 bytes on the first call of systemCaseTable
 * and hands out that same table from then on.
 */
#include "CaseTable.h"

#include "CodePage1252.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace platform {
namespace {

CaseTable readCaseTable() {
    CaseTable table;
#if defined(_WIN32)
    for (int byte = 0; byte < 256; ++byte) {
        // each byte on its own copy, as one-byte buffers
        char upper = static_cast<char>(byte);
        char lower = static_cast<char>(byte);
        ::CharUpperBuffA(&upper, 1);
        ::CharLowerBuffA(&lower, 1);
        table.upper[byte] = static_cast<unsigned char>(upper);
        table.lower[byte] = static_cast<unsigned char>(lower);
    }
#else
    table.upper = codepage1252::caseTables.upper;
    table.lower = codepage1252::caseTables.lower;
#endif
    // Compares all 512 entries, since a single differing byte rules out the paths written for
    // 1252. Outside Windows the arrays were just copied from there, so this is true.
    table.isCodePage1252 = table.upper == codepage1252::caseTables.upper &&
                           table.lower == codepage1252::caseTables.lower;
    return table;
}

}  // namespace

const CaseTable& systemCaseTable() {
    static const CaseTable table = readCaseTable();
    return table;
}

}  // namespace platform
