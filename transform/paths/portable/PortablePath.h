#pragma once

#include <cstddef>

#include "../TransformPath.h"

// The path that every processor runs: the compiler's baseline vectors for the reversal and the
// alternation, and no leet writer, so that the word loop of the leet lookup writes everything.
// The other paths hand it the bytes after their last whole block.
namespace transform::portable {

extern const TransformPath path;

void reverse(const char* source, char* result, std::size_t size);

// By the rules of code page 1252 where the table is that code page's, byte by byte by the table
// elsewhere. `source` starts at an odd position.
void alternateCase(const char* source, char* result, std::size_t size,
                   const platform::CaseTable& table);

}  // namespace transform::portable
