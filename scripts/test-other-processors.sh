#!/usr/bin/env bash
# Cross-builds the Linux program for the other processors that Debian ships for (arm64, armhf,
# i386 and s390x, less the machine's own) and runs their tests under qemu's user-mode
# emulation: on arm64 the unit and window tests and its package end to end, started on a test
# desktop; on armhf its unit tests and its package, started likewise; on i386 the unit tests;
# on s390x, the big-endian one, those of the text layer and the transforms.
# Usage: test-other-processors.sh [ARCHITECTURE...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh" test
source "$root/scripts/steps.sh"
other_processor_tests "$@"
