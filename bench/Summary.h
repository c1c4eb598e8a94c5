#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Collects the time of every repetition, so that each figure can be printed beside its floor
// from the same run, with the spread of the repetitions.
class Summary : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && measured(run)) {
                times_[run.run_name.str()].push_back(run.GetAdjustedRealTime());
                for (const auto& [name, counter] : run.counters) {
                    counters_[run.run_name.str() + ":" + name] = counter.value;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    struct Spread {
        double median = 0, min = 0, max = 0;
    };
    Spread spread(const std::string& name) const {
        auto found = times_.find(name);
        if (found == times_.end() || found->second.empty()) return {};
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        return {times[times.size() / 2], times.front(), times.back()};
    }

    double counter(const std::string& name, const std::string& counterName) const {
        auto found = counters_.find(name + ":" + counterName);
        return found == counters_.end() ? 0 : found->second;
    }

    // How many times longer `name` takes than `floor`; 0 where either wasn't measured.
    double ratio(const std::string& name, const std::string& floor) const {
        const Spread measured = spread(name), base = spread(floor);
        return measured.median == 0 || base.median == 0 ? 0 : measured.median / base.median;
    }

    // Prints how many times longer `name` takes than `floor`, against the target where there is
    // one: a ratio of `target` or less is met.
    void printRatio(const std::string& label, const std::string& name, const std::string& floor,
                    double target = 0) const {
        const Spread measured = spread(name), base = spread(floor);
        if (measured.median == 0 || base.median == 0) {
            std::printf("%-44s  not measured\n", label.c_str());
            return;
        }
        const double ratio = measured.median / base.median;
        // in microseconds where the floor takes less than a tenth of a millisecond, so that the
        // figures at 1 KiB show
        const bool micro = base.median < 1e5;
        const double unit = micro ? 1e3 : 1e6;
        const char* unitName = micro ? "us" : "ms";
        std::printf("%-44s %9.3f %s  floor %9.3f %s  ratio %7.2f  (runs %.3f-%.3f %s)",
                    label.c_str(), measured.median / unit, unitName, base.median / unit, unitName,
                    ratio, measured.min / unit, measured.max / unit, unitName);
        if (target > 0) {
            std::printf("  target <= %.2f: %s", target, ratio <= target ? "met" : "MISSED");
        }
        std::printf("\n");
    }

    // Prints a counter of `name` in its unit, against the target: a value of `target` or less
    // is met.
    void printCounter(const std::string& label, const std::string& name,
                      const std::string& counterName, const char* unit, double target) const {
        auto found = counters_.find(name + ":" + counterName);
        if (found == counters_.end()) {
            std::printf("%-44s  not measured\n", label.c_str());
            return;
        }
        std::printf("%-44s %9.2f %s  target <= %.2f: %s\n", label.c_str(), found->second, unit,
                    target, found->second <= target ? "met" : "MISSED");
    }

  private:
    // A run that failed, or that was skipped, has no time of its own: it would read as 0.
    static bool measured(const Run& run) {
#if LETTERJIG_BENCHMARK_HAS_SKIPPED
        return !run.skipped;
#else
        return !run.error_occurred;
#endif
    }

    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> counters_;
};

}  // namespace bench
