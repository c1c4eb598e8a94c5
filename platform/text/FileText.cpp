#include <algorithm>
#include <string_view>

#include "FileBytes.h"

namespace platform {

Text textOfFileBytes(Text bytes) {
    // what follows a NUL is no part of the text, so it decides nothing; setText drops it
    std::string_view text(bytes.data(), std::min(bytes.find('\0'), bytes.size()));
    const bool highByte = std::any_of(text.begin(), text.end(), [](char byte) {
        return static_cast<unsigned char>(byte) >= 0x80;
    });
    if (!highByte) return bytes;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::optional<Text> ansi = ansiOfUtf8(text);
    return ansi ? std::move(*ansi) : bytes;
}

}  // namespace platform
