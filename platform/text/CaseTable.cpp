#include "CaseTable.h"

#include "CodePage1252.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace platform {
namespace {

CaseTable readCaseTable() {
    CaseTable table;
    for (int byte = 0; byte < 256; ++byte) {
        char upper = static_cast<char>(byte);
        char lower = static_cast<char>(byte);
#if defined(_WIN32)
        // each byte on its own copy, as one-byte buffers
        ::CharUpperBuffA(&upper, 1);
        ::CharLowerBuffA(&lower, 1);
#else
        upper = static_cast<char>(codepage1252::upperCaseOf(static_cast<unsigned char>(byte)));
        lower = static_cast<char>(codepage1252::lowerCaseOf(static_cast<unsigned char>(byte)));
#endif
        table.upper[byte] = static_cast<unsigned char>(upper);
        table.lower[byte] = static_cast<unsigned char>(lower);
    }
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
