#include "transform/paths/TransformPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using transform::TransformPath;

std::vector<std::string> namesOf(std::span<const TransformPath* const> paths) {
    std::vector<std::string> names;
    for (const TransformPath* path : paths) names.emplace_back(path->name);
    return names;
}

// What the processor says it has, asked apart from the paths' own detection: on Linux the
// kernel's list in /proc/cpuinfo, which also leaves out what the system doesn't keep across task
// switches; elsewhere the compiler's own question of the processor.
class ProcessorFlags {
  public:
    ProcessorFlags() {
#ifdef __linux__
        std::ifstream cpuinfo("/proc/cpuinfo");
        for (std::string line; std::getline(cpuinfo, line);) {
            if (line.rfind("flags", 0) != 0) continue;
            std::istringstream words(line.substr(line.find(':') + 1));
            flags_.insert(std::istream_iterator<std::string>(words), {});
            break;
        }
        linux_ = true;
#endif
    }

    bool avx2() const {
#if defined(__x86_64__) || defined(__i386__)
        return linux_ ? has("avx2") : __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    }

    bool avx512vbmi2() const {
#if defined(__x86_64__) || defined(__i386__)
        if (linux_) {
            return has("avx512f") && has("avx512bw") && has("avx512vbmi") && has("avx512_vbmi2") &&
                   has("popcnt");
        }
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
               __builtin_cpu_supports("popcnt");
#else
        return false;
#endif
    }

  private:
    bool has(const std::string& flag) const { return flags_.count(flag) != 0; }

    std::set<std::string> flags_;
    bool linux_ = false;
};

// Which paths each kind of processor has built: AVX-512's registers only in 64-bit code, NEON on
// 64-bit ARM alone, where every processor has it.
std::vector<std::string> expectedBuilt() {
#if defined(__x86_64__)
    return {"avx512vbmi2", "avx2", "portable"};
#elif defined(__i386__)
    return {"avx2", "portable"};
#elif defined(__aarch64__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return {"neon", "portable"};
#else
    return {"portable"};
#endif
}

TEST(TransformPaths, AreBuiltForThisKindOfProcessorTheFastestFirst) {
    EXPECT_EQ(namesOf(transform::builtPaths()), expectedBuilt());
}

TEST(TransformPaths, OfferEveryPathWhoseInstructionsTheProcessorHas) {
    const ProcessorFlags processor;
    std::vector<std::string> expected;
    // NEON needs no asking: every AArch64 processor has it (and under an emulator, /proc/cpuinfo
    // would be the host's)
    for (const std::string& name : expectedBuilt()) {
        if ((name == "avx512vbmi2" && !processor.avx512vbmi2()) ||
            (name == "avx2" && !processor.avx2())) {
            continue;
        }
        expected.push_back(name);
    }
    EXPECT_EQ(namesOf(transform::availablePaths()), expected);
    EXPECT_EQ(transform::fastestPath().name, expected.front());
    for (const TransformPath* path : transform::builtPaths()) {
        EXPECT_EQ(path->runsHere(), std::ranges::count(expected, path->name) == 1) << path->name;
    }
}

TEST(TransformPaths, AreFoundByTheirNames) {
    for (const TransformPath* path : transform::builtPaths()) {
        EXPECT_EQ(transform::pathNamed(path->name), path);
    }
    EXPECT_EQ(transform::pathNamed("neither"), nullptr);
}

}  // namespace
