#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "Text.h"

namespace platform {

// A file that could not be loaded; the message names the file and the reason.
class FileLoadError : public std::runtime_error {
  public:
    FileLoadError(const std::filesystem::path& path, std::string_view reason);
};

// The whole content of a file, read byte for byte while nobody else may write to it.
//
// Only a regular file is read, so a directory, a FIFO or a device fails at once instead of
// blocking or reading without end. A file that another process holds open for writing fails
// too, where the system can tell. Throws FileLoadError where the file can't be read, and
// std::bad_alloc or std::length_error where its bytes take more memory than there is or than a
// text can hold.
Text readWholeFile(const std::filesystem::path& path);

// The text that a file's bytes hold, in the system's ANSI code page (code page 1252 on Linux).
// Editors save UTF-8 (Linux editors, and Windows' own Notepad since Windows 10), so a file
// whose text, up to its first NUL, is well-formed UTF-8 and holds a byte of 0x80 or more is
// read as UTF-8: a leading byte-order mark goes, and a character that the code page lacks
// becomes '?'. Any other file is its bytes, and so is one that the system can't convert to its
// code page; so a table written in the ANSI code page, or in ASCII alone, reads as it always
// did. Where the text ends at a NUL, TStringList::setText cuts it there.
Text textOfFileBytes(Text bytes);

// The characters of UTF-8 in the system's ANSI code page, each that the code page lacks as
// '?'; nothing when the bytes are not well-formed UTF-8 (a stray continuation byte, a sequence
// cut short, a longer form of a shorter one, a surrogate, anything beyond U+10FFFF), and
// nothing when the system can't convert them to its code page.
std::optional<Text> ansiOfUtf8(std::string_view utf8);

#if defined(_WIN32)
// The same in the code page of that number (as GetACP numbers them) instead of the system's.
std::optional<Text> ansiOfUtf8(std::string_view utf8, unsigned codePage);
#endif

#if defined(__linux__)
// Whether a refused read lease on a file system of this type means that another process holds
// the file open for writing. The types are the kernel's 32-bit magic numbers; statfs's f_type
// holds them in a type that is signed on some processors and 64 bits wide on others, so callers
// pass its low 32 bits.
bool leaseRefusalMeansAWriter(std::uint32_t fileSystemType);
#endif

}  // namespace platform
