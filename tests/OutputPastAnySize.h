#pragma once

#include <cstddef>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#endif

// A table and an input whose leet output no text on this machine can hold. On a 32-bit system
// a replacement of 4 MiB and an input of 1100 bytes ask for 4.6 GB, more than a size counts; a
// 64-bit size counts that, and the output can't be had only while the address space is limited.
namespace testing_support {

inline std::string tableAskingPastAnySize() {
    return "a A " + std::string(std::size_t{4} << 20, '#');
}

inline std::string inputAskingPastAnySize() { return std::string(1100, 'a'); }

#if defined(__SANITIZE_ADDRESS__)
#define LETTERJIG_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LETTERJIG_ADDRESS_SANITIZER 1
#endif
#endif

// Why no output can be made too large here, or nothing where it can.
inline const char* whyNoOutputIsPastAnySize() {
    if constexpr (sizeof(std::size_t) <= 4) return nullptr;
#if defined(LETTERJIG_ADDRESS_SANITIZER)
    return "AddressSanitizer keeps the address space to itself, and a 64-bit size counts any "
           "output";
#elif !defined(__linux__)
    return "a 64-bit size counts any output, and the address space can't be limited here";
#else
    return nullptr;
#endif
}

inline constexpr const char* limitIgnored =
    "the system takes a limit of the address space without keeping it, as qemu's user-mode "
    "emulation does, and a 64-bit size counts any output";

// While it lives, the process's address space has 1 GiB room beyond what it holds now, where a
// 64-bit size would count the output: so the output can't be had either way.
class RoomForNoLargeOutput {
  public:
#if defined(__linux__)
    RoomForNoLargeOutput() {
        if constexpr (sizeof(std::size_t) <= 4) return;
        getrlimit(RLIMIT_AS, &before_);
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit limited = before_;
        limited.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) +
                           (rlim_t{1} << 30);
        limited_ = setrlimit(RLIMIT_AS, &limited) == 0;
        // qemu's user-mode emulation takes the limit and keeps it to itself: a reservation
        // past it then succeeds.
        if (limited_) {
            const std::size_t pastTheLimit = std::size_t{2} << 30;
            void* reserved = mmap(nullptr, pastTheLimit, PROT_NONE,
                                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (reserved != MAP_FAILED) {
                munmap(reserved, pastTheLimit);
                ignored_ = true;
            }
        }
    }
    ~RoomForNoLargeOutput() {
        if (limited_) setrlimit(RLIMIT_AS, &before_);
    }
    bool inForce() const { return (limited_ && !ignored_) || sizeof(std::size_t) <= 4; }
    // whether the system took the limit without keeping it
    bool ignored() const { return ignored_; }

  private:
    rlimit before_{};
    bool limited_ = false;
    bool ignored_ = false;
#else
    bool inForce() const { return sizeof(std::size_t) <= 4; }
    bool ignored() const { return false; }
#endif
};

}  // namespace testing_support
