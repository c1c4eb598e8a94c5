#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package in build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh" test
"$root/scripts/build.sh" >/dev/null
cd "$root/build"
cpack -G DEB
