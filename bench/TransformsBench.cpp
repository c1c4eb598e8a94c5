// The transforms and the table load, each beside its floor: memcpy of the same bytes for the
// transforms, and at 1 KiB, where the allocation of the result counts, a copy of the source into
// a new Text; the plain line scan for leet substitution.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "LiteralLeet.h"
#include "Summary.h"
#include "TemporaryDirectory.h"
#include "Texts.h"
#include "transform/CaseAndOrder.h"
#include "transform/Leet.h"

namespace {

using platform::Text;
using platform::TStringList;

const Text& textOf(std::size_t size) {
    static std::map<std::size_t, Text> texts;
    auto found = texts.find(size);
    if (found == texts.end()) found = texts.emplace(size, bench::sampleText(size)).first;
    return found->second;
}

TStringList tableFrom(const Text& text) {
    TStringList table;
    table.setText(text);
    return table;
}

// Thirty lines as users write them: letters and digits to one to three bytes.
TStringList realisticTable() {
    return tableFrom(
        "a A 4\ne E 3\ni I 1\no O 0\ns S 5\nt T 7\nb B |3\nc C (\ng G 9\nh H |-|\n"
        "k K |<\nl L |_\np P |\xB0\nr R |2\nu U |_|\nw W \\/\\/\nx X ><\nz Z 2\n"
        "d D |)\nf F |=\nj J _|\nm M |\\/|\nn N |\\|\nq Q 0,\nv V \\/\ny Y `/\n"
        "\xE4 \xC4 4\"\n\xF6 \xD6 0\"\n\xFC \xDC |_|\"\n\xDF \xDF 55\n");
}

// A table of the given number of lines whose first ten lines always win: the later lines
// repeat their keys, so every size gives the same output and only the table's length differs.
TStringList tableWithLines(int lines) {
    static const char* const winners[] = {"a A 4", "e E 3",  "i I 1",  "o O 0",  "s S 5",
                                          "t T 7", "l L |_", "k K |<", "b B |3", "g G 9"};
    Text text;
    for (int line = 0; line < lines; ++line) {
        text += winners[line % 10];
        text += line < 10 ? "\r\n" : "x\r\n";
    }
    return tableFrom(text);
}

void Memcpy(benchmark::State& state) {
    const Text& source = textOf(state.range(0));
    Text target(source.size(), '\0');
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Every transform yields a new Text: its floor is a copy of the source into one, allocation
// included.
void CopyIntoNewText(benchmark::State& state) {
    const Text& source = textOf(state.range(0));
    for (auto _ : state) {
        Text copy(source);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

template <Text (*transform)(const Text&)>
void Transform(benchmark::State& state) {
    const Text& source = textOf(state.range(0));
    for (auto _ : state) {
        Text result = transform(source);
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

Text Leet30(const Text& source) {
    static const TStringList table = realisticTable();
    return transform::LeetText(source, table);
}

// Leet against the thirty lines, checked against the plain scan before it is timed wherever
// the scan takes no more than a moment.
void LeetText30(benchmark::State& state) {
    const Text& source = textOf(state.range(0));
    if (source.size() <= (1 << 20) &&
        Leet30(source) != reference::literalLeetText(source, realisticTable())) {
        state.SkipWithError("the lookup and the plain scan give different texts");
        return;
    }
    Transform<Leet30>(state);
}

// Arguments: the table's lines and the text's size.
void LeetWithTable(benchmark::State& state) {
    const Text& source = textOf(static_cast<std::size_t>(state.range(1)));
    const TStringList table = tableWithLines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Text result = transform::LeetText(source, table);
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(state.iterations() * source.size());
}

void LiteralLeetWithTable(benchmark::State& state) {
    const Text& source = textOf(1 << 20);
    const TStringList table = tableWithLines(static_cast<int>(state.range(0)));
    if (reference::literalLeetText(source, table) != transform::LeetText(source, table)) {
        state.SkipWithError("the lookup and the plain scan give different texts");
        return;
    }
    for (auto _ : state) {
        Text result = reference::literalLeetText(source, table);
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(state.iterations() * source.size());
}

// The growth of the resident memory while the work runs, measured in a child process of its
// own, so that nothing that this process freed before is counted or reused.
template <class Work>
double peakMemoryGrowthOf(Work work) {
    int pipe[2];
    if (::pipe(pipe) != 0) return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        long pages = 0, resident = 0;
        std::ifstream("/proc/self/statm") >> pages >> resident;
        const double before = static_cast<double>(resident) * static_cast<double>(::getpagesize());
        work();
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const double grown = static_cast<double>(usage.ru_maxrss) * 1024 - before;
        [[maybe_unused]] auto written = ::write(pipe[1], &grown, sizeof grown);
        ::_exit(0);
    }
    double grown = 0;
    [[maybe_unused]] auto got = ::read(pipe[0], &grown, sizeof grown);
    ::waitpid(child, nullptr, 0);
    ::close(pipe[0]);
    ::close(pipe[1]);
    return grown;
}

void TableLoad(benchmark::State& state) {
    testing_support::TemporaryDirectory directory;
    const std::size_t size = state.range(0);
    Text bytes;
    bytes.reserve(size);
    for (int line = 0; bytes.size() < size; ++line) {
        const char key = static_cast<char>('a' + line % 26);
        bytes += std::string{key, ' ', static_cast<char>(key - 32), ' ', '4', '\r', '\n'};
    }
    bytes.resize(size);
    const auto file = directory.write("LeetTable.txt", bytes);
    bytes = Text();
    for (auto _ : state) {
        TStringList table;
        table.loadFromFile(file);
        benchmark::DoNotOptimize(table.count());
    }
    state.counters["peak_per_file_byte"] = peakMemoryGrowthOf([&file] {
                                               TStringList table;
                                               table.loadFromFile(file);
                                               benchmark::DoNotOptimize(table.count());
                                           }) /
                                           static_cast<double>(size);
    state.SetBytesProcessed(state.iterations() * size);
}

BENCHMARK(Memcpy)->Arg(1 << 10)->Arg(1 << 20)->Arg(64 << 20);
BENCHMARK(CopyIntoNewText)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(Transform<transform::ReverseText>)
    ->Name("ReverseText")
    ->Arg(1 << 10)
    ->Arg(1 << 20)
    ->Arg(64 << 20);
BENCHMARK(Transform<transform::AlternateCase>)
    ->Name("AlternateCase")
    ->Arg(1 << 10)
    ->Arg(1 << 20)
    ->Arg(64 << 20);
BENCHMARK(LeetText30)->Arg(1 << 10)->Arg(1 << 20)->Arg(64 << 20);
BENCHMARK(LeetWithTable)->ArgsProduct({{10, 30, 1000, 10000}, {1 << 10, 1 << 20}});
BENCHMARK(LiteralLeetWithTable)->Arg(1000)->Iterations(1);
// The peak memory of LeetText at 64 MiB, against the size of its output.
void LeetMemory(benchmark::State& state) {
    const Text& source = textOf(64 << 20);
    const std::size_t output = Leet30(source).size();
    for (auto _ : state) {
        state.counters["peak_per_output_byte"] =
            peakMemoryGrowthOf([&source] { benchmark::DoNotOptimize(Leet30(source).data()); }) /
            static_cast<double>(output);
    }
}

Text LeetOn(const transform::TransformPath& path, const Text& source) {
    static const TStringList table = realisticTable();
    return transform::LeetTextBy(path, source, table);
}

// The transforms on each path that the machine has, each named "<transform>@<path>".
void registerEveryPath() {
    using Work = Text (*)(const transform::TransformPath&, const Text&);
    const std::pair<const char*, Work> transforms[] = {
        {"ReverseText", transform::ReverseTextBy},
        {"AlternateCase", transform::AlternateCaseBy},
        {"LeetText30", LeetOn}};
    for (const transform::TransformPath* path : transform::availablePaths()) {
        for (const auto& [name, work] : transforms) {
            benchmark::RegisterBenchmark(
                (std::string(name) + "@" + std::string(path->name)).c_str(),
                [path, work](benchmark::State& state) {
                    const Text& source = textOf(state.range(0));
                    for (auto _ : state) {
                        Text result = work(*path, source);
                        benchmark::DoNotOptimize(result.data());
                    }
                    state.SetBytesProcessed(state.iterations() * state.range(0));
                })
                ->Arg(1 << 10)
                ->Arg(1 << 20);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto paths = transform::availablePaths();
    if (paths.size() > 1) registerEveryPath();
    // the large allocations last, so that the allocator gives the transforms before them the
    // same memory as the first ones
    benchmark::RegisterBenchmark("LeetMemory", LeetMemory)->Iterations(1);
    benchmark::RegisterBenchmark("TableLoad", TableLoad)
        ->Arg(1 << 10)
        ->Arg(1 << 20)
        ->Arg(100 << 20);
    bench::Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);

    std::printf(
        "\nFigures as ratios of time to the floor measured in the same run (lower is faster)\n");
    const transform::TransformPath& fastest = transform::fastestPath();
    const bool wide = fastest.name == "avx512vbmi2";
    std::printf("The transforms took the %s path (%s)\n", std::string(fastest.name).c_str(),
                std::string(fastest.instructions).c_str());
    // targets hold at 1 MiB: at most 1.2, 2 and, for leet, 6.67 times the time of memcpy on the
    // AVX-512 path and 10 times on the others
    const std::pair<const char*, double> figures[] = {
        {"ReverseText", 1.2}, {"AlternateCase", 2.0}, {"LeetText30", wide ? 1 / 0.15 : 10}};
    const auto labelOf = [](const std::string& name) {
        return name.starts_with("LeetText30") ? "LeetText, 30 lines" + name.substr(10) : name;
    };
    for (const char* size : {"1024", "1048576", "67108864"}) {
        const std::string suffix = std::string("/") + size;
        const bool mebibyte = suffix == "/1048576";
        for (const auto& [name, target] : figures) {
            summary.printRatio(labelOf(name + suffix), name + suffix, "Memcpy" + suffix,
                               mebibyte ? target : 0);
        }
    }
    // at 1 KiB the floor is a copy into a new Text, allocation included, as each transform
    // yields one; at 1 MiB the allocation hardly counts, and memcpy is the floor
    for (const auto& [name, target] : figures) {
        summary.printRatio(labelOf(name + std::string("/1024 vs a new Text")),
                           name + std::string("/1024"), "CopyIntoNewText/1024");
    }
    // short texts are what users type: the ratio at 1 KiB at most twice that at 1 MiB
    for (const auto& [name, target] : figures) {
        const double small = summary.ratio(name + std::string("/1024"), "CopyIntoNewText/1024");
        const double large = summary.ratio(name + std::string("/1048576"), "Memcpy/1048576");
        if (small == 0 || large == 0) continue;
        std::printf("%-44s %.2f x its ratio at 1 MiB  target <= 2: %s\n",
                    labelOf(name + std::string(" at 1 KiB")).c_str(), small / large,
                    small / large <= 2 ? "met" : "MISSED");
    }
    if (paths.size() > 1) {
        std::printf("Every path of this machine, against the same floor:\n");
        for (const transform::TransformPath* path : paths) {
            for (const auto& figure : figures) {
                const std::string name = figure.first + std::string("@") + std::string(path->name);
                summary.printRatio(labelOf(name + std::string("/1024 vs a new Text")),
                                   name + std::string("/1024"), "CopyIntoNewText/1024");
                summary.printRatio(labelOf(name + "/1048576"), name + "/1048576", "Memcpy/1048576");
            }
        }
    }
    for (const char* size : {"1024", "1048576"}) {
        const std::string label =
            std::string("LeetText, ") + (std::string(size) == "1024" ? "1 KiB, " : "1 MiB, ");
        for (const char* lines : {"30", "1000", "10000"}) {
            summary.printRatio(
                label + lines + " lines vs 10", std::string("LeetWithTable/") + lines + "/" + size,
                std::string("LeetWithTable/10/") + size, std::string(lines) == "10000" ? 1.2 : 0);
        }
    }
    const auto scan = summary.spread("LiteralLeetWithTable/1000/iterations:1").median;
    const auto lookup = summary.spread("LeetWithTable/1000/1048576").median;
    if (scan > 0 && lookup > 0) {
        std::printf("%-44s %.0f times faster than the plain scan, same output  target >= 10: %s\n",
                    "LeetText, 1 MiB, 1000 lines", scan / lookup,
                    scan / lookup >= 10 ? "met" : "MISSED");
    }
    const double leetPeak = summary.counter("LeetMemory/iterations:1", "peak_per_output_byte");
    std::printf("%-44s peak memory %6.2f x the output  target <= 1.5: %s\n",
                "LeetText, 30 lines, 64 MiB", leetPeak, leetPeak <= 1.5 ? "met" : "MISSED");
    for (const char* size : {"1024", "1048576", "104857600"}) {
        const std::string name = std::string("TableLoad/") + size;
        const double seconds = summary.spread(name).median / 1e9;
        const double peak = summary.counter(name, "peak_per_file_byte");
        const bool largest = std::string(size) == "104857600";
        if (seconds == 0) {
            std::printf("%-44s  not measured\n", ("Table load" + name.substr(9)).c_str());
            continue;
        }
        std::printf("%-44s %9.3f ms  peak memory %6.2f x the file",
                    ("Table load" + name.substr(9)).c_str(), seconds * 1e3, peak);
        if (largest) {
            std::printf("  targets < 1 s and < 4 x: %s, %s", seconds < 1 ? "met" : "MISSED",
                        peak < 4 ? "met" : "MISSED");
        }
        std::printf("\n");
    }
    return 0;
}
