#!/usr/bin/env bash
# The steps of the test and packaging commands, each a function, with nothing installed: each
# command sets up what its steps need once, then takes them. Sourced by those commands.
steps_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$steps_root/scripts/processors.sh"

# The commit's time, where SOURCE_DATE_EPOCH isn't set, for every time stamp that the packages
# hold.
source_date_epoch() {
    [ -z "${SOURCE_DATE_EPOCH:-}" ] || return 0
    SOURCE_DATE_EPOCH=$(git -C "$steps_root" log -1 --format=%ct) ||
        { echo "Not a git checkout: set SOURCE_DATE_EPOCH to the sources' time" >&2; return 1; }
    export SOURCE_DATE_EPOCH
}

# The Linux build in build/, with its tests and benchmarks, and its tests but the
# reproducibility check, which packaging_check runs with the packages of this tree.
native_tests() {
    timed native/build "$steps_root/scripts/build.sh" -DBUILD_TESTING=ON -DLETTERJIG_BENCH=ON
    cd "$steps_root/build"
    timed native/tests ctest --output-on-failure -j2 --timeout 300 -E '^packaging_reproducible$'
}

# Everything built with clang's AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize, and every test run there, the GUI and end-to-end tests included. Any report
# fails the run.
sanitizer_tests() {
    local build="$steps_root/build-sanitize"
    CXX=clang++ cmake -S "$steps_root" -B "$build" -DLETTERJIG_SANITIZE=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    timed sanitizer/build cmake --build "$build" -j"$(nproc)"
    (
        cd "$build"
        export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1
        export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
        export LSAN_OPTIONS=suppressions=$steps_root/tests/leaks-outside-our-code.supp:print_suppressions=0
        timed sanitizer/tests ctest --output-on-failure -j2 --timeout 900
    )
}

# Cross-builds the Linux program for the other processors that Debian ships for (arm64, armhf,
# i386 and s390x, less the machine's own, or those named) and runs their tests under qemu's
# user-mode emulation: on arm64 the unit and window tests and its package end to end, started
# on a test desktop; on armhf its unit tests and its package, started likewise; on i386 the unit
# tests; on s390x, the big-endian one, those of the text layer and the transforms.
other_processor_tests() {
    [ $# -gt 0 ] || set -- $(cross_architectures)
    local architecture labels
    for architecture in "$@"; do
        if ! cross_build_installed "$architecture"; then
            echo "Skipping $architecture: its cross compiler or libraries ($(cross_packages "$architecture")) are not installed."
            continue
        fi
        echo "--- $architecture"
        timed "$architecture/build" cross_build "$architecture" -DBUILD_TESTING=ON
        case $architecture in
        arm64) labels='unit|window|packaging' ;;
        armhf) labels='unit|packaging' ;;
        *) labels=unit ;;
        esac
        (cd "$steps_root/build-$architecture" &&
            timed "$architecture/tests" ctest --output-on-failure -j"$(nproc)" --timeout 900 -L "$labels")
    done
}

# Cross-builds for 32-bit Windows and runs the Windows build's tests under Wine, in a Wine
# prefix of the build's own (build-windows/wine), in one session opened on a desktop of its own.
# Where the machine emulates 32-bit code, opening the session (the prefix made anew) takes
# minutes: it is opened while the build is made, and the tests then join it.
windows_tests() {
    local build="$steps_root/build-windows" session="$steps_root/tests/windows/wine-session.sh"
    local opening status=0
    timed windows/session-open "$session" open "$build/wine" &
    opening=$!
    timed windows/build "$steps_root/scripts/build-windows.sh" || status=$?
    wait "$opening" || status=$?
    if [ "$status" -ne 0 ]; then
        "$session" close "$build/wine"
        return "$status"
    fi
    # The tests join the session opened above, which their fixture closes at the end. The
    # programs that emulated 32-bit code slows take two at a time, one of them on the desktop.
    cd "$build"
    timed windows/tests ctest --output-on-failure --timeout 1500 -j2 \
        -E '^wine_session_open$' --fixture-exclude-setup wine_session
}

# Makes the packages as scripts/package.sh does, with what is already built: the Debian
# package in build/, those for arm64 and armhf in build-arm64/ and build-armhf/ (less the
# machine's own) and the zip for Windows users in build-windows/; with "native", the first
# alone, where the other processors and the Windows build are not set up. A build folder not yet
# configured is configured without the tests and benchmarks, which nothing packaged holds; one
# already configured keeps its options, which change nothing of what is packaged.
# The same commit gives the same bytes of each, built in any folder, at any time, under any
# time zone, locale and umask: every time stamp is SOURCE_DATE_EPOCH, the last commit's time
# where it isn't set.
make_packages() (
    # The modes of what the build and CPack write follow the umask, which dpkg-buildpackage sets
    # too.
    umask 022
    source_date_epoch
    local without_tests=(-DBUILD_TESTING=OFF -DLETTERJIG_BENCH=OFF) options architecture
    configured() { [ -f "$steps_root/$1/CMakeCache.txt" ]; }
    options=()
    configured build || options=("${without_tests[@]}")
    "$steps_root/scripts/build.sh" "${options[@]}" >/dev/null
    (cd "$steps_root/build" && cpack -G DEB)
    [ "${1:-}" != native ] || return 0
    for architecture in $(cross_architectures); do
        cross_packaged "$architecture" || continue
        options=()
        configured "build-$architecture" || options=("${without_tests[@]}")
        cross_build "$architecture" "${options[@]}" >/dev/null
        (cd "$steps_root/build-$architecture" && cpack -G DEB)
    done

    options=()
    configured build-windows || options=("${without_tests[@]}")
    "$steps_root/scripts/build-windows.sh" "${options[@]}" >/dev/null
    local version staging zip_file
    # the version that the exe's version record got: the one CMake found in project()
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$steps_root/build-windows/CMakeCache.txt")
    [[ $version =~ ^[0-9]+(\.[0-9]+){0,3}$ ]] ||
        { echo "No version in build-windows/CMakeCache.txt: \"$version\"" >&2; return 1; }
    staging=$(mktemp -d)
    trap 'rm -rf "$staging"' EXIT
    cp "$steps_root/build-windows/window/shipped/Letterjig.exe" "$steps_root/LeetTable.txt" "$staging/"
    iconv -f UTF-8 -t WINDOWS-1252 "$steps_root/packaging/windows/README.txt" | LC_ALL=C sed 's/$/\r/' \
        >"$staging/README.txt"
    chmod 755 "$staging/Letterjig.exe"
    chmod 644 "$staging/LeetTable.txt" "$staging/README.txt"
    touch -d "@$SOURCE_DATE_EPOCH" "$staging"/*
    zip_file="$steps_root/build-windows/Letterjig-$version-win32.zip"
    rm -f "$zip_file"
    # zip keeps local times: in UTC they are the same everywhere.
    (cd "$staging" && TZ=UTC zip -q -X "$zip_file" Letterjig.exe LeetTable.txt README.txt)
    echo "$zip_file: $(stat -c %s "$zip_file") bytes, Letterjig.exe $(stat -c %s "$staging/Letterjig.exe") bytes"
)

# The packages of this tree, made from its builds, and the same packages made once more from a
# fresh copy of its commit, in another folder, at another time, under another time zone, locale
# and umask: they must be the same bytes.
packaging_check() {
    timed packaging/own make_packages >/dev/null
    timed packaging/fresh-copy "$steps_root/tests/e2e/reproducible.sh" "$steps_root" "$steps_root"
}

# As packaging_check, for the machine's own Debian package alone: on a system of another
# Debian release, which tests the Linux program on that release.
native_packaging_check() {
    timed packaging/own make_packages native >/dev/null
    timed packaging/fresh-copy "$steps_root/tests/e2e/reproducible.sh" --native "$steps_root" \
        "$steps_root"
}

# Runs a step and notes its time in seconds as a line "NAME SECONDS STATUS" of the file that
# $phase_times names, where it names one.
timed() {
    local name=$1 start=$SECONDS status=0
    shift
    "$@" || status=$?
    [ -z "${phase_times:-}" ] || echo "$name $((SECONDS - start)) $status" >>"$phase_times"
    return "$status"
}

# Run as a command, it takes the step named, which stops at its first failure: a function
# called where its status is tested would run on past a failure.
# Usage: steps.sh STEP [ARGUMENT...]
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    "$@"
fi
