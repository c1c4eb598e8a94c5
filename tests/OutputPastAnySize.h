#pragma once

#include <cstddef>
#include <string>

#if defined(__linux__)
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

#if defined(__linux__)
// Whether a limit of the address space, once set, is in force. An emulator that runs another
// processor's programs in user mode (qemu) answers that it has set one and sets none, since the
// limit would hold its own allocations too; the limit read back then is the one from before.
inline bool addressSpaceLimitIsKept() {
    rlimit before{};
    if (getrlimit(RLIMIT_AS, &before) != 0) return true;  // the test's own check then fails
    // far beyond what the process holds, and other than the limit in force (a 32-bit rlim_t,
    // whose systems never get here, would not hold the 64-bit probe)
    constexpr int probeBits = sizeof(rlim_t) > 4 ? 46 : 30;
    rlim_t probe = rlim_t{1} << probeBits;
    if (before.rlim_cur == probe) probe >>= 1;
    if (before.rlim_max != RLIM_INFINITY && probe > before.rlim_max) return true;
    rlimit probing = before;
    probing.rlim_cur = probe;
    if (setrlimit(RLIMIT_AS, &probing) != 0) return true;
    rlimit readBack{};
    const bool kept = getrlimit(RLIMIT_AS, &readBack) == 0 && readBack.rlim_cur == probe;
    setrlimit(RLIMIT_AS, &before);
    return kept;
}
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
    if (!addressSpaceLimitIsKept()) {
        return "a 64-bit size counts any output, and the system (an emulator in user mode) "
               "accepts a limit of the address space but keeps none";
    }
    return nullptr;
#endif
}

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
        rlimit readBack{};
        limited_ = setrlimit(RLIMIT_AS, &limited) == 0 && getrlimit(RLIMIT_AS, &readBack) == 0 &&
                   readBack.rlim_cur == limited.rlim_cur;
    }
    ~RoomForNoLargeOutput() {
        if (limited_) setrlimit(RLIMIT_AS, &before_);
    }
    bool inForce() const { return limited_ || sizeof(std::size_t) <= 4; }

  private:
    rlimit before_{};
    bool limited_ = false;
#else
    bool inForce() const { return sizeof(std::size_t) <= 4; }
#endif
};

}  // namespace testing_support
