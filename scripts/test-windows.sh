#!/usr/bin/env bash
# Cross-builds for 32-bit Windows and runs the Windows build's tests under Wine, in a Wine
# prefix of the build's own (build-windows/wine), in one session on a desktop of its own, opened
# while the exe is built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh" test
source "$root/scripts/steps.sh"
windows_tests
