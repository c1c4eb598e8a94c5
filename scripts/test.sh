#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Linux build as built for use, then
# built with AddressSanitizer and UBSan, then built for the other processors under qemu, then
# its packages made and made again from a fresh copy, which must give the same bytes, then the
# Linux build on the other Debian release that it is built for (12 or 13), in a system of that
# release of its own, made once a machine; beside
# all of these, on an amd64 machine, the Windows build under Wine, whose programs wait on the
# emulator where the machine emulates 32-bit code. Ends with a line for each step and its time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/steps.sh"
logs=$(mktemp -d)
export phase_times=$logs/times
trap 'rm -rf "$logs"' EXIT
start=$SECONDS
timed set-up "$root/scripts/setup-debian.sh" test
step() { timed "$1" "$root/scripts/steps.sh" "$2"; }

windows=
if [ "$native_architecture" = amd64 ]; then
    # its output comes when it is done, in one piece
    (step windows windows_tests) >"$logs/windows" 2>&1 &
    windows=$!
else
    echo "Skipping the Windows build's tests: they run the exe under 32-bit Wine, which Debian has for x86 machines alone, and which they are set up for on amd64 only; this one is $native_architecture."
fi

failed=()
step native native_tests || failed+=(native)
step sanitizer sanitizer_tests || failed+=(sanitizer)
step other-processors other_processor_tests || failed+=(other-processors)
step packaging packaging_check || failed+=(packaging)
# the other Debian releases that the program is built for, each in a system of its own
this_release=$(. /etc/os-release && echo "$VERSION_CODENAME")
for release in bookworm trixie; do
    [ "$release" != "$this_release" ] || continue
    timed "$release" "$root/scripts/test-release.sh" "$release" || failed+=("$release")
done
if [ -n "$windows" ]; then
    echo "--- waiting for the Windows build's tests"
    wait "$windows" || failed+=(windows)
    echo "--- the Windows build's tests"
    cat "$logs/windows"
fi

echo "--- time by step, each after its parts (the Windows build's tests ran beside the others)"
while read -r name seconds status; do
    case $name in */*) name="  $name" ;; esac
    printf '%-22s %5d s%s\n' "$name" "$seconds" "$([ "$status" -eq 0 ] || echo ", failed")"
done <"$phase_times"
printf '%-22s %5d s\n' all $((SECONDS - start))
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${failed[*]}"
    exit 1
fi
