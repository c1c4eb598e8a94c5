#include <windows.h>

#include <algorithm>
#include <string>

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
    return readToEnd(static_cast<std::size_t>(size.QuadPart),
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

Text textOfFileBytes(Text bytes) { return bytes; }

}  // namespace platform
