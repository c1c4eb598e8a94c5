#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once as built for use, then once more
# built with AddressSanitizer and UBSan.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh" test
"$root/scripts/build.sh" -DBUILD_TESTING=ON -DLETTERJIG_BENCH=ON
(cd "$root/build" && ctest --output-on-failure -j2 --timeout 300)
"$root/scripts/sanitize.sh"
