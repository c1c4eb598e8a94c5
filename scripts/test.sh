#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Linux build as built for use,
# then built with AddressSanitizer and UBSan, then the Windows build under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh" test
"$root/scripts/build.sh" -DBUILD_TESTING=ON -DLETTERJIG_BENCH=ON
(cd "$root/build" && ctest --output-on-failure -j2 --timeout 300)
"$root/scripts/sanitize.sh"
"$root/scripts/test-windows.sh"
