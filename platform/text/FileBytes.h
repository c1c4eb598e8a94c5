#pragma once

#include <filesystem>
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
// too, where the system can tell. Throws FileLoadError.
Text readWholeFile(const std::filesystem::path& path);

// The text that a file's bytes hold. Linux editors save UTF-8, so there a file whose text, up
// to its first NUL, is well-formed UTF-8 and holds a byte of 0x80 or more is read as UTF-8 into
// code page 1252: a leading byte-order mark goes, and a character that the code page lacks
// becomes '?'. Any other file, and every file on Windows, where editors save the ANSI code
// page, is its bytes; so a table written in code page 1252, or in ASCII alone, reads as it
// always did. Where the text ends at a NUL, TStringList::setText cuts it there.
Text textOfFileBytes(Text bytes);

#if defined(__linux__)
// Whether a refused read lease on a file system of this type (statfs's f_type) means that
// another process holds the file open for writing.
bool leaseRefusalMeansAWriter(long fileSystemType);
#endif

}  // namespace platform
