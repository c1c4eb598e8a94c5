#include "CaseAndOrder.h"

#include "platform/text/CaseTable.h"

namespace transform {

// Each result is as long as its source; the room given may be more than asked for, and only the
// source's size is written.
Text AlternateCaseBy(const TransformPath& path, const Text& source) {
    const platform::CaseTable& table = platform::systemCaseTable();
    Text result;
    result.resize_and_overwrite(source.size(), [&](char* out, std::size_t) {
        path.alternateCase(source.data(), out, source.size(), table);
        return source.size();
    });
    return result;
}

Text ReverseTextBy(const TransformPath& path, const Text& source) {
    Text result;
    result.resize_and_overwrite(source.size(), [&](char* out, std::size_t) {
        path.reverse(source.data(), out, source.size());
        return source.size();
    });
    return result;
}

Text AlternateCase(const Text& source) { return AlternateCaseBy(fastestPath(), source); }

Text ReverseText(const Text& source) { return ReverseTextBy(fastestPath(), source); }

}  // namespace transform
