// The figures that the benchmarks print come from the runs that Google Benchmark measured: a
// repetition that failed counts for nothing, whichever way the library tells it.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <string>

#include "Summary.h"

namespace {

TEST(Summary, LeavesOutTheRepetitionsThatFailed) {
    int repetition = 0;
    benchmark::RegisterBenchmark("second_of_three_fails",
                                 [&repetition](benchmark::State& state) {
                                     if (++repetition == 2) {
                                         state.SkipWithError("the second repetition fails");
                                         for (auto _ : state) {
                                         }
                                         return;
                                     }
                                     // a second by the benchmark's own clock, so that the
                                     // figures are known
                                     for (auto _ : state) state.SetIterationTime(1.0);
                                     state.counters["mark"] = 1;
                                 })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3);

    const std::string name = "second_of_three_fails/iterations:1/repeats:3/manual_time";
    bench::Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary, "second_of_three_fails");

    ASSERT_EQ(repetition, 3);
    const auto measured = summary.spread(name);
    EXPECT_EQ(measured.median, 1e9);
    EXPECT_EQ(measured.min, 1e9);  // the failed repetition's 0 isn't among them
    EXPECT_EQ(measured.max, 1e9);
    EXPECT_EQ(summary.counter(name, "mark"), 1);
}

}  // namespace
