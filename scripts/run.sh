#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from the repository's root, where
# the sample LeetTable.txt lies.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh" run
"$root/scripts/build.sh" -DBUILD_TESTING=OFF -DLETTERJIG_BENCH=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Built $root/build/window/letterjig, but there is no display to show its window on (DISPLAY is not set)."
    exit 1
fi
cd "$root"
exec "$root/build/window/letterjig"
