#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "LeetWriter.h"
#include "platform/text/CaseTable.h"

namespace transform {

// One way of computing the transforms, built for one instruction set. Every path gives the same
// bytes; each folder beside this file fills this face for its instructions, and the table in
// TransformPaths.cpp lists them.
struct TransformPath {
    // as the tests and benchmarks name it: "portable", "avx2", ...
    std::string_view name;
    // what the processor needs for it, as the benchmark prints it
    std::string_view instructions;
    // whether this processor has those instructions (and the system keeps their registers)
    bool (*runsHere)();
    // Each writes the `size` bytes of its result from `source` to `result`, which has room for
    // them.
    void (*reverse)(const char* source, char* result, std::size_t size);
    void (*alternateCase)(const char* source, char* result, std::size_t size,
                          const platform::CaseTable& table);
    // A writer of the table's pieces, or none where the path can't take the table; the whole
    // input then goes the portable way.
    std::unique_ptr<LeetBlockWriter> (*leetWriter)(const LeetPieces& pieces);
};

// Every path built for this kind of processor, the fastest first; the portable one, last, runs
// everywhere.
std::span<const TransformPath* const> builtPaths();

// Those that this processor runs, the fastest first, found once for the life of the process.
std::span<const TransformPath* const> availablePaths();

// The path that the transforms take.
inline const TransformPath& fastestPath() { return *availablePaths().front(); }

// The built path of that name, or none.
const TransformPath* pathNamed(std::string_view name);

}  // namespace transform
