#include "CaseAndOrder.h"

#include "platform/text/CodePage1252.h"

namespace transform {

Text AlternateCase(const Text& source) {
    using platform::codepage1252::lowerCaseOf;
    using platform::codepage1252::upperCaseOf;
    Text result(source.size(), '\0');
    const std::size_t size = source.size();
    for (std::size_t index = 0; index < size; ++index) {
        const auto byte = static_cast<unsigned char>(source[index]);
        // index 0 is position 1, which is odd: lower case
        result[index] = static_cast<char>(index % 2 == 0 ? lowerCaseOf(byte) : upperCaseOf(byte));
    }
    return result;
}

Text ReverseText(const Text& source) { return Text(source.rbegin(), source.rend()); }

}  // namespace transform
