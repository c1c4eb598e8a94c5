#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "CodePage1252.h"
#include "FileBytes.h"
#include "ReadToEnd.h"

namespace platform {
namespace {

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

// A read lease is granted only while no process has the file open for writing. Where the
// refusal says so, the file is in use for writing; any other refusal (a file of another owner,
// a file system without leases, a network file system that tells nothing) says nothing, and
// the file is read as usual. Returns whether a lease is held.
bool takeReadLease(int descriptor, const std::filesystem::path& path) {
    // A writer that opens the file while we hold the lease makes the kernel signal us, SIGIO by
    // default, which would end the process. SIGURG is ignored unless someone handles it.
    if (::fcntl(descriptor, F_SETSIG, SIGURG) != 0) {
        return false;
    }
    if (::fcntl(descriptor, F_SETLEASE, F_RDLCK) == 0) {
        return true;
    }
    struct statfs fileSystem {};
    if (errno == EAGAIN && ::fstatfs(descriptor, &fileSystem) == 0 &&
        leaseRefusalMeansAWriter(static_cast<std::uint32_t>(fileSystem.f_type))) {
        throw FileLoadError(path, "it is open for writing in another process");
    }
    return false;
}

// Whether the bytes are well-formed UTF-8: no stray continuation byte, no sequence cut short,
// no longer form of a shorter one, no surrogate and nothing beyond U+10FFFF. Written out
// here, since the standard library has no such check.
bool isWellFormedUtf8(std::string_view bytes) {
    for (std::size_t index = 0; index < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[index]);
        if (lead < 0x80) {
            ++index;
            continue;
        }
        // the second byte's range, which the lead narrows; the later ones are 0x80 to 0xBF
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        std::size_t length = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;   // no overlong form
            if (lead == 0xED) high = 0x9F;  // no surrogate
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;   // no overlong form
            if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
        } else {
            return false;
        }
        if (index + length > bytes.size()) {
            return false;
        }
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(bytes[index + next]);
            if (byte < (next == 1 ? low : 0x80) || byte > (next == 1 ? high : 0xBF)) {
                return false;
            }
        }
        index += length;
    }
    return true;
}

}  // namespace

// Linux has no ANSI code page of its own: the program's texts are code page 1252.
std::optional<Text> ansiOfUtf8(std::string_view utf8) {
    if (!isWellFormedUtf8(utf8)) return std::nullopt;
    return codepage1252::fromUtf8(utf8);
}

// On a file system whose files live on this machine, Linux's generic lease code refuses a read
// lease with EAGAIN exactly when some process holds the file open for writing. Network and
// user-space file systems refuse it for reasons of their own: the NFS client while it holds no
// delegation, the SMB client while it holds no oplock, FUSE, 9p and Ceph as they choose. There
// EAGAIN tells nothing of writers, and so does a type not known here.
bool leaseRefusalMeansAWriter(std::uint32_t fileSystemType) {
    static constexpr std::array<std::uint32_t, 20> local = {
        EXT4_SUPER_MAGIC,  // ext2, ext3 and ext4 share it
        XFS_SUPER_MAGIC,
        BTRFS_SUPER_MAGIC,
        F2FS_SUPER_MAGIC,
        TMPFS_MAGIC,
        RAMFS_MAGIC,
        NILFS_SUPER_MAGIC,
        REISERFS_SUPER_MAGIC,
        OVERLAYFS_SUPER_MAGIC,
        ECRYPTFS_SUPER_MAGIC,
        MSDOS_SUPER_MAGIC,
        EXFAT_SUPER_MAGIC,
        ISOFS_SUPER_MAGIC,
        UDF_SUPER_MAGIC,
        0x3153464a,  // JFS
        0x5346544e,  // NTFS, the kernel's older driver
        0x7366746e,  // NTFS, ntfs3
        0x482b,      // HFS+
        0x2fc12fc1,  // ZFS
        0xca451a4e,  // bcachefs
    };
    return std::find(local.begin(), local.end(), fileSystemType) != local.end();
}

Text readWholeFile(const std::filesystem::path& path) {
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
    Text bytes = readToEnd(static_cast<std::uint64_t>(status.st_size),
                           [&](char* buffer, std::size_t room) -> std::size_t {
                               for (;;) {
                                   const ssize_t got = ::read(file.get(), buffer, room);
                                   if (got >= 0) return static_cast<std::size_t>(got);
                                   if (errno != EINTR) {
                                       throw FileLoadError(path, std::strerror(errno));
                                   }
                               }
                           });
    if (leased) {
        ::fcntl(file.get(), F_SETLEASE, F_UNLCK);
    }
    return bytes;
}

}  // namespace platform
