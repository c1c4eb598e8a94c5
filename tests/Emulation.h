#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

// Whether this program runs under an emulator of its processor in user mode (qemu), as the
// builds for other processors run their tests. The emulator answers uname() for the processor it
// emulates; the kernel's own name for its processor (since Linux 6.1) is the host's.
namespace testing_support {

// Whether a kernel of that processor runs this program's instructions itself.
inline bool kernelRunsOurInstructions(std::string_view kernelProcessor) {
#if defined(__x86_64__)
    return kernelProcessor == "x86_64";
#elif defined(__i386__)
    return kernelProcessor == "x86_64" ||
           (kernelProcessor.size() == 4 && kernelProcessor.front() == 'i' &&
            kernelProcessor.substr(2) == "86");
#elif defined(__aarch64__)
    return kernelProcessor.starts_with("aarch64");
#elif defined(__arm__)
    return kernelProcessor.starts_with("aarch64") || kernelProcessor.starts_with("arm");
#elif defined(__s390x__)
    return kernelProcessor == "s390x";
#else
    return true;
#endif
}

// The host's processor where an emulator runs this program; nothing where the kernel runs it
// itself, or doesn't name its processor.
inline std::optional<std::string> emulatingHost() {
#if defined(__linux__)
    std::ifstream named("/proc/sys/kernel/arch");
    std::string kernelProcessor;
    if (named >> kernelProcessor && !kernelRunsOurInstructions(kernelProcessor)) {
        return kernelProcessor;
    }
#endif
    return std::nullopt;
}

}  // namespace testing_support
