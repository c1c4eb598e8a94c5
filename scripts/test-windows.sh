#!/usr/bin/env bash
# Cross-builds for 32-bit Windows and runs the Windows build's tests under Wine, in a Wine
# prefix of the build's own (build-windows/wine), in one session that the tests open on a
# desktop of their own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh" test
"$root/scripts/build-windows.sh"
build="$root/build-windows"
cd "$build"
# Each start of a Wine program is slow where 32-bit code is emulated; one test at a time keeps
# the machine's two cores for it.
ctest --output-on-failure --timeout 1500
