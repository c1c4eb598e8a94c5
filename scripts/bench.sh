#!/usr/bin/env bash
# Installs what is missing, builds, and runs every benchmark; prints each figure beside its
# floor from the same run. The full output of each benchmark goes to build/bench/*.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh" bench
"$root/scripts/build.sh" -DBUILD_TESTING=ON -DLETTERJIG_BENCH=ON >/dev/null
build="$root/build"
summary() { sed -n '/^Figures as/,$p'; }
"$build/bench/bench_transforms" --benchmark_repetitions=5 --benchmark_color=false 2>/dev/null \
    | tee "$build/bench/transforms.log" | summary
echo
"$build/bench/bench_window" --benchmark_repetitions=5 --benchmark_color=false 2>/dev/null \
    | tee "$build/bench/window.log" | summary
echo
"$root/bench/startup.sh" 9 "Orlvane's Letterjig" "$build/window/letterjig" -- \
    "Bare Letterjig" "$build/bench/bench_bare_window" 2>/dev/null
echo

# The Windows build under Wine; where the machine emulates 32-bit code each start takes about a
# minute, so fewer runs.
"$root/scripts/build-windows.sh" >/dev/null
windows="$root/build-windows"
wine=("$root/cmake/wine-run.sh" "$windows/wine")
# both programs join one Wine session, opened on the desktop they are measured on
session="$root/tests/windows/wine-session.sh"
"$session" open "$windows/wine" >/dev/null
trap '"$session" close "$windows/wine"' EXIT
# Letterjig.exe as it ships, stripped, beside the bare program stripped the same way
i686-w64-mingw32-strip -o "$windows/bench/bare-stripped.exe" "$windows/bench/bench_bare_win32_window.exe"
"$session" on "$windows/wine" "$root/bench/startup.sh" 3 "Orlvane's Letterjig" \
    "${wine[@]}" "$windows/window/shipped/Letterjig.exe" -- \
    "Bare Letterjig" "${wine[@]}" "$windows/bench/bare-stripped.exe" 2>/dev/null
echo "Letterjig.exe as shipped: $(stat -c %s "$windows/window/shipped/Letterjig.exe") bytes"
