#!/usr/bin/env bash
# Cross-builds the Linux program for the other processors that Debian ships for (arm64, armhf,
# i386 and s390x, less the machine's own) and runs their tests under qemu's user-mode
# emulation: on arm64 the unit and window tests and its package end to end, started on a test
# desktop; on armhf its unit tests and its package, started likewise; on i386 the unit tests;
# on s390x, the big-endian one, those of the text layer and the transforms.
# Usage: test-other-processors.sh [ARCHITECTURE...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/processors.sh"
"$root/scripts/setup-debian.sh" test
[ $# -gt 0 ] || set -- $(cross_architectures)
for architecture in "$@"; do
    if ! cross_build_installed "$architecture"; then
        echo "Skipping $architecture: its cross compiler or libraries ($(cross_packages "$architecture")) are not installed."
        continue
    fi
    echo "--- $architecture"
    cross_build "$architecture" -DBUILD_TESTING=ON
    case $architecture in
    arm64) labels='unit|window|packaging' ;;
    armhf) labels='unit|packaging' ;;
    *) labels=unit ;;
    esac
    (cd "$root/build-$architecture" &&
        ctest --output-on-failure -j"$(nproc)" --timeout 900 -L "$labels")
done
