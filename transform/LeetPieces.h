#pragma once

#include "paths/LeetWriter.h"
#include "platform/text/TStringList.h"

namespace transform {

// What the table makes of each byte: the replacement of the first line, in file order, one of
// whose keys is that byte. The pieces view the table's lines, which must outlive them.
LeetPieces leetPiecesOf(const platform::TStringList& table);

}  // namespace transform
