#!/usr/bin/env bash
# Installs what is missing, builds, and runs every benchmark; prints each figure beside its
# floor from the same run. The full output of each benchmark goes to build/bench/*.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh" test
"$root/scripts/build.sh" -DBUILD_TESTING=ON -DLETTERJIG_BENCH=ON >/dev/null
build="$root/build"
summary() { sed -n '/^Figures as/,$p'; }
"$build/bench/bench_transforms" --benchmark_repetitions=5 --benchmark_color=false 2>/dev/null \
    | tee "$build/bench/transforms.log" | summary
echo
"$build/bench/bench_window" --benchmark_repetitions=5 --benchmark_color=false 2>/dev/null \
    | tee "$build/bench/window.log" | summary
echo
"$root/bench/startup.sh" "$build" 9 2>/dev/null
