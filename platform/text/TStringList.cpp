#include "TStringList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

namespace platform {
namespace {

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// Closes the descriptor, and releases the read lease with it, on every way out.
class FileDescriptor {
  public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    int get() const { return descriptor_; }

  private:
    int descriptor_;
};

// A read lease is granted only while no process has the file open for writing, and refused
// with EAGAIN otherwise; that is how Linux tells us the file is in use for writing. Any other
// refusal (a file of another owner, a file system without leases) tells nothing, and the file
// is read as usual. Returns whether a lease is held.
bool takeReadLease(int descriptor, const std::filesystem::path& path) {
    // A writer that opens the file while we hold the lease makes the kernel signal us, SIGIO by
    // default, which would end the process. SIGURG is ignored unless someone handles it.
    if (::fcntl(descriptor, F_SETSIG, SIGURG) != 0) {
        return false;
    }
    if (::fcntl(descriptor, F_SETLEASE, F_RDLCK) == 0) {
        return true;
    }
    if (errno == EAGAIN) {
        throw FileLoadError(path, "it is open for writing in another process");
    }
    return false;
}

Text readWhole(int descriptor, const std::filesystem::path& path, std::size_t expectedSize) {
    Text bytes;
    bytes.resize(expectedSize + 1);  // one byte more, so that a full buffer means "not at the end"
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t got = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileLoadError(path, std::strerror(errno));
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace

FileLoadError::FileLoadError(const std::filesystem::path& path, std::string_view reason)
    : std::runtime_error("Cannot load " + quoted(path) + ": " + std::string(reason)) {}

void TStringList::loadFromFile(const std::filesystem::path& path) {
    lines_.clear();
    // O_NONBLOCK keeps the open of a FIFO without a writer from waiting for one.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        throw FileLoadError(path, std::strerror(errno));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        throw FileLoadError(path, std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileLoadError(path, "it is not a regular file");
    }
    const bool leased = takeReadLease(file.get(), path);
    const Text bytes = readWhole(file.get(), path, static_cast<std::size_t>(status.st_size));
    if (leased) {
        ::fcntl(file.get(), F_SETLEASE, F_UNLCK);
    }
    setText(bytes);
}

void TStringList::setText(std::string_view text) {
    lines_.clear();
    text = text.substr(0, text.find('\0'));
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", position), text.size());
        lines_.emplace_back(text.substr(position, end - position));
        position = end;
        if (position < text.size() && text[position] == '\r') {
            ++position;
        }
        if (position < text.size() && text[position] == '\n') {
            ++position;
        }
    }
}

}  // namespace platform
