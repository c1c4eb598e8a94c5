#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) and runs each for the
# given number of seconds, two at a time. The seeds in fuzz/corpus stay as they are: what the
# fuzzer finds goes to build-fuzz/corpus.
# Usage: scripts/fuzz.sh [SECONDS]   (60 by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
"$root/scripts/setup-debian.sh" test
build="$root/build-fuzz"
CXX=clang++ cmake -S "$root" -B "$build" -DLETTERJIG_FUZZ=ON -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_table_and_text fuzz_case_and_order fuzz_conversion

run() {
    local target=$1
    mkdir -p "$build/corpus/$target"
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/$target-" \
        "$build/corpus/$target" "$root/fuzz/corpus/$target" >"$build/fuzz_$target.log" 2>&1 &&
        echo "$target: $(grep -E '^stat::number_of_executed_units' "$build/fuzz_$target.log" | awk '{print $2}' | tail -1) executions, no finding" ||
        { echo "$target: FINDING, see $build/fuzz_$target.log"; return 1; }
}
status=0
run table_and_text & first=$!
run case_and_order || status=1
run conversion || status=1
wait "$first" || status=1
exit $status
