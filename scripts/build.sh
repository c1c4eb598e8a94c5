#!/usr/bin/env bash
# Configures and builds into build/ beside the sources, never inside them. Options after the
# command go to CMake: scripts/build.sh -DBUILD_TESTING=OFF builds the program alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$root/build" -j"$(nproc)"
