#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Linux build as built for use, then
# built with AddressSanitizer and UBSan, then built for the other processors under qemu, then,
# on an amd64 machine, the Windows build under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/processors.sh"
"$root/scripts/setup-debian.sh" test
"$root/scripts/build.sh" -DBUILD_TESTING=ON -DLETTERJIG_BENCH=ON
(cd "$root/build" && ctest --output-on-failure -j2 --timeout 300)
"$root/scripts/sanitize.sh"
"$root/scripts/test-other-processors.sh"
if [ "$native_architecture" = amd64 ]; then
    "$root/scripts/test-windows.sh"
else
    echo "Skipping the Windows build's tests: they run the exe under 32-bit Wine, which Debian 12 has for x86 machines alone, and which they are set up for on amd64 only; this one is $native_architecture."
fi
