#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FileBytes.h"
#include "ReadToEnd.h"

namespace platform {
namespace {

std::string systemMessage(DWORD error) {
    char* text = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
    ::LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.')) {
        message.pop_back();
    }
    return message;
}

// Closes the file on every way out; while it is open nobody else can write to it.
class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

}  // namespace

// Opened for reading with writing by others denied: the open fails while another process holds
// the file open for writing, and nobody can open it for writing while it is read. A directory
// fails to open, and a device (a name such as "CON") is refused as not a file on disk.
Text readWholeFile(const std::filesystem::path& path) {
    FileHandle file(::CreateFileA(path.string().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        throw FileLoadError(path, systemMessage(::GetLastError()));
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        throw FileLoadError(path, "it is not a regular file");
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) {
        throw FileLoadError(path, systemMessage(::GetLastError()));
    }
    return readToEnd(static_cast<std::uint64_t>(size.QuadPart),
                     [&](char* buffer, std::size_t room) -> std::size_t {
                         // ReadFile counts in a DWORD
                         const auto wanted =
                             static_cast<DWORD>(std::min<std::size_t>(room, 1u << 30));
                         DWORD got = 0;
                         if (!::ReadFile(file.get(), buffer, wanted, &got, nullptr)) {
                             throw FileLoadError(path, systemMessage(::GetLastError()));
                         }
                         return got;
                     });
}

// UTF-8 goes to UTF-16 and on to the code page through the system's own conversions, in pieces
// of whole characters, so that neither the UTF-16 nor a count in an int grows with the file.
// The system checks the UTF-8 as it converts it. Where the code page is UTF-8 itself (an option
// of Windows 10 and 11 for the ANSI code page), the checked UTF-8 is already its text: the
// system converts to UTF-8 only without a default character or a flag of best fit, and every
// character has its bytes there. Where the system can't convert to the code page at all, there
// is no text in it.
std::optional<Text> ansiOfUtf8(std::string_view utf8, unsigned codePage) {
    constexpr std::size_t pieceSize = 1u << 20;
    constexpr char replacement[] = "?";
    Text ansi;
    std::wstring wide;
    for (std::size_t start = 0; start < utf8.size();) {
        std::size_t end = std::min(start + pieceSize, utf8.size());
        // a piece ends before a lead byte; more than three continuation bytes are no UTF-8, and
        // the next piece, which then starts with one, is refused
        for (int back = 0; back < 3 && end < utf8.size() && end > start + 1 &&
                           (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80;
             ++back) {
            --end;
        }
        const char* piece = utf8.data() + start;
        const int pieceLength = static_cast<int>(end - start);
        wide.resize(end - start);  // UTF-8 never takes fewer units than UTF-16
        const int wideLength = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, piece,
                                                     pieceLength, wide.data(), pieceLength);
        if (wideLength == 0) return std::nullopt;
        start = end;
        if (codePage == CP_UTF8) {
            ansi.append(piece, static_cast<std::size_t>(pieceLength));
            continue;
        }
        wide.resize(static_cast<std::size_t>(wideLength));
        // A character beyond U+FFFF is in no other ANSI code page; its two UTF-16 units become
        // one character that the code page lacks, so that it gives one '?' like every other.
        std::size_t kept = 0;
        for (std::size_t index = 0; index < wide.size(); ++index) {
            const bool pair = index + 1 < wide.size() && IS_HIGH_SURROGATE(wide[index]) &&
                              IS_LOW_SURROGATE(wide[index + 1]);
            wide[kept++] = pair ? L'\xFFFD' : wide[index];
            index += pair;
        }
        wide.resize(kept);
        const int units = static_cast<int>(wide.size());
        const int ansiLength = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(),
                                                     units, nullptr, 0, replacement, nullptr);
        if (ansiLength == 0) return std::nullopt;
        const std::size_t at = ansi.size();
        ansi.resize(at + static_cast<std::size_t>(ansiLength));
        if (::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), units,
                                  ansi.data() + at, ansiLength, replacement,
                                  nullptr) != ansiLength) {
            return std::nullopt;
        }
    }
    return ansi;
}

std::optional<Text> ansiOfUtf8(std::string_view utf8) { return ansiOfUtf8(utf8, ::GetACP()); }

}  // namespace platform
