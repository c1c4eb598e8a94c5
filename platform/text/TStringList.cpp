#include "TStringList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <utility>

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
    setText(Text());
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
    Text bytes = readWhole(file.get(), path, static_cast<std::size_t>(status.st_size));
    if (leased) {
        ::fcntl(file.get(), F_SETLEASE, F_UNLCK);
    }
    setText(std::move(bytes));
}

void TStringList::setText(Text text) {
    text.resize(std::min(text.find('\0'), text.size()));
    text_ = std::move(text);
    starts_.clear();
    if (text_.empty()) {
        return;
    }
    const std::size_t size = text_.size();
    // Counted first, so that the starts take their exact room and no more.
    std::size_t lineEnds = 0;
    for (std::size_t index = 0; index < size; ++index) {
        const char byte = text_[index];
        lineEnds +=
            byte == '\n' || (byte == '\r' && (index + 1 == size || text_[index + 1] != '\n'));
    }
    starts_.reserve(lineEnds + 2);
    std::size_t position = 0;
    while (position < size) {
        starts_.push_back(position);
        const char* begin = std::as_const(text_).data() + position;
        const char* end = std::find_if(begin, begin + (size - position),
                                       [](char byte) { return byte == '\r' || byte == '\n'; });
        position = static_cast<std::size_t>(end - text_.data());
        if (position < size && text_[position] == '\r') {
            ++position;
        }
        if (position < size && text_[position] == '\n') {
            ++position;
        }
    }
    starts_.push_back(size);
}

std::string_view TStringList::operator[](std::size_t index) const {
    const std::size_t start = starts_[index];
    std::size_t end = starts_[index + 1];
    const bool lastLineIsOpen =
        index + 1 == count() && text_.back() != '\r' && text_.back() != '\n';
    if (!lastLineIsOpen) {
        // take off the line end: CR LF, or a lone CR or LF
        end -= (end - start >= 2 && text_[end - 1] == '\n' && text_[end - 2] == '\r') ? 2 : 1;
    }
    return std::string_view(text_).substr(start, end - start);
}

}  // namespace platform
