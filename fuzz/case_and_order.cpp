// Any text: the laws of reversal and alternating case, and the chain of the third kind.
#include <cstdint>
#include <string>

#include "Check.h"
#include "transform/CaseAndOrder.h"
#include "transform/OutputKinds.h"

using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The length comes from size, so NUL bytes inside the input stay part of the text, and an
    // input of no bytes is tested as an empty text.
    const std::string source(reinterpret_cast<const char*>(data), size);
    const std::string reversed = transform::ReverseText(source);
    const std::string alternated = transform::AlternateCase(source);
    check(transform::ReverseText(reversed) == source, "reversing twice gives the source");
    check(transform::AlternateCase(alternated) == alternated, "alternating twice equals once");
    check(reversed.size() == size && alternated.size() == size, "both keep the length");
    // Index 2 counts from zero, hence the third kind. Its chain has to reverse first and alternate
    // second.
    check(transform::outputKindAt(2)->chain(source) == transform::AlternateCase(reversed),
          "the third kind alternates the reversed text");
    // The results of the calls without a path are the yardstick here, so each available path has
    // to agree with them byte for byte.
    for (const transform::TransformPath* path : transform::availablePaths()) {
        check(transform::ReverseTextBy(*path, source) == reversed, "every path reverses alike");
        check(transform::AlternateCaseBy(*path, source) == alternated,
              "every path alternates alike");
    }
    return 0;
}
