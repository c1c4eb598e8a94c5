#pragma once

#include <memory>

#include "paths/TransformPath.h"
#include "platform/text/TStringList.h"

namespace transform {

using platform::Text;
using platform::TStringList;

// The user's table file, looked up in the working directory at the moment it is loaded.
inline constexpr const char* LeetTableFileName = "LeetTable.txt";

// The program's leet table: the lines of the table file in file order. It is created and
// loaded once, when the window is created, and only read afterwards.
extern std::unique_ptr<TStringList> LeetTable;

// Fills `table` with the lines of the table file. Throws as TStringList::loadFromFile does:
// platform::FileLoadError when the file can't be opened or read, std::bad_alloc or
// std::length_error when it takes more memory than there is; the table is then left empty.
void loadLeetTable(TStringList& table);

// Each byte of `source` replaced by the replacement of the first line, in file order, one of
// whose keys is that byte; a byte that no line matches is copied. An empty key matches nothing,
// and a replacement is never looked up again. An empty table yields an empty text. An output
// that no text can hold throws std::bad_alloc, as when the memory runs out.
Text LeetText(const Text& source, const TStringList& table);

// The same on a path of the caller's choice, one that the processor runs.
Text LeetTextBy(const TransformPath& path, const Text& source, const TStringList& table);

// LeetText against the program's LeetTable, empty while there is none.
Text LeetText(const Text& source);

}  // namespace transform
