#!/usr/bin/env bash
# Builds everything with clang's AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize and runs every test there, the GUI and end-to-end tests included. Any report
# fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh" test
build="$root/build-sanitize"
CXX=clang++ cmake -S "$root" -B "$build" -DLETTERJIG_SANITIZE=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/leaks-outside-our-code.supp:print_suppressions=0
ctest --output-on-failure -j2 --timeout 900
