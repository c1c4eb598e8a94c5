#pragma once

#include "platform/text/TStringList.h"

namespace reference {

using platform::Text;
using platform::TStringList;

// Leet substitution exactly as the table's rules describe it, kept slow and plain as the
// reference that the fast lookup must agree with: each byte scans the lines from the first,
// taking the line's pieces afresh by the clamped piece rule.
inline Text literalLeetText(const Text& source, const TStringList& table) {
    Text result;
    if (table.count() == 0) {
        return result;
    }
    for (std::size_t position = 1; position <= source.size(); ++position) {
        const std::string_view byte = platform::clampedPiece(source, position, 1);
        bool matched = false;
        for (std::size_t index = 0; index < table.count() && !matched; ++index) {
            const std::string_view line = table[index];
            if (platform::clampedPiece(line, 1, 1) == byte ||
                platform::clampedPiece(line, 3, 1) == byte) {
                result += platform::clampedPiece(line, 5, Text::npos);
                matched = true;
            }
        }
        if (!matched) {
            result += byte;
        }
    }
    return result;
}

}  // namespace reference
