#!/usr/bin/env bash
# Installs the Debian packages that a purpose needs, and any named after it, but only those
# that are missing, on Debian 12 or 13: each package is named as both releases name it, or as
# the release's own (the release's clang, say), with no version written out. Uses sudo when not
# run as root.
# Usage: setup-debian.sh run|package|bench|native-test|release|test [PACKAGE...]
#   run:     what building and starting the Linux program needs;
#   package: that, and what making the packages needs: Debian's packaging tools, the Windows
#            build and the cross builds for the ARM processors that are packaged;
#   bench:   that of run, and what the benchmarks need: the test build, Google Benchmark, a test
#            desktop and, on an amd64 machine, the Windows build under Wine;
#   native-test: that of run, and what the Linux build's own tests need on this processor, its
#            package and its checks among them, without the sanitizers, the Windows build and
#            the other processors: what a system of another Debian release tests;
#   release: what making such a system needs (debootstrap);
#   test:    all of these, and what building and running every test and fuzz target needs: the
#            cross builds for every other processor under qemu and, on an amd64 machine, the
#            Windows build's tests under Wine.
set -euo pipefail
usage="usage: setup-debian.sh run|package|bench|native-test|release|test [PACKAGE...]"
purpose=${1:?$usage}
shift
source "$(dirname "$0")/processors.sh"

build=(
    cmake g++ make pkg-config nlohmann-json3-dev libxcb1-dev
    qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core
)
# the Windows build, its icon drawn at build time
windows_build=(g++-mingw-w64-i686 librsvg2-bin libpng-dev)
packaging=(dpkg-dev file zip)
test_build=(libgtest-dev libgmock-dev googletest)
desktop=(xvfb xauth xdotool wmctrl openbox x11-utils)
# 32-bit Wine runs beside the 64-bit one on amd64 alone
wine=()
[ "$native_architecture" != amd64 ] || wine=(wine wine32:i386 wine64)

# the Linux build's tests, its package and its checks, on this processor
native_test_packages=(
    "${test_build[@]}" libbenchmark-dev time "${desktop[@]}"
    xclip dbus-daemon dbus-x11 desktop-file-utils appstream "${packaging[@]}" imagemagick
    lintian man-db xdg-utils
    sway wtype wl-clipboard qt6-wayland mutter kwin-wayland breeze xwayland
    at-spi2-core gir1.2-atspi-2.0 python3-gi libglib2.0-bin
    librsvg2-bin locales devscripts diffoscope-minimal
)

packages=("${build[@]}")
cross=()
windows=false
case "$purpose" in
run) ;;
package)
    packages+=("${packaging[@]}" "${windows_build[@]}")
    for architecture in $(cross_architectures); do
        packaged_architecture "$architecture" && cross+=("$architecture")
    done
    ;;
bench)
    packages+=("${test_build[@]}" libbenchmark-dev time "${desktop[@]}" "${windows_build[@]}"
        "${wine[@]}")
    windows=true
    ;;
native-test)
    packages+=("${native_test_packages[@]}")
    ;;
release)
    packages=(debootstrap)
    ;;
test)
    packages+=(
        "${native_test_packages[@]}" clang libclang-rt-dev "${windows_build[@]}" "${wine[@]}"
        debootstrap
    )
    # shellcheck disable=SC2207 # the names hold no blanks
    cross=($(cross_architectures))
    windows=true
    ;;
*)
    echo "$usage" >&2
    exit 2
    ;;
esac
packages+=("$@")

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# Another program may hold the package lock (on a fresh desktop the daily upgrade often does):
# apt-get waits for it up to an hour, and says so while it waits, once for each holder. The
# package lists' lock it doesn't wait for, so that wait is made here, up to an hour as well.
lock_wait=3600
apt_install() {
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q=1 --no-install-recommends \
        -o DPkg::Lock::Timeout=$lock_wait "$@" 2>&1 |
        grep --line-buffered -E '^(Waiting|E:|W:)' | awk '!said[$0]++ { print; fflush() }' || true
    local package
    for package in "$@"; do
        installed "$package" || { echo "Could not install $package" >&2; exit 1; }
    done
}
lists_read=false
apt_update() {
    $lists_read && return 0
    local errors since=$SECONDS
    until errors=$("${sudo[@]}" apt-get update -qq 2>&1 >/dev/null); do
        if [[ $errors != *"Could not get lock"* ]] || [ $((SECONDS - since)) -ge $lock_wait ]; then
            echo "$errors" >&2
            exit 1
        fi
        echo "Waiting for the package lists' lock: $(grep -m1 'Could not get lock' <<<"$errors" | sed 's/^E: //')"
        sleep 10
    done
    [ -z "$errors" ] || echo "$errors" >&2
    lists_read=true
}

# Debian 12 builds its cross compilers on some machines only (on amd64 and arm64, say, but not
# on armhf): an architecture whose compiler this machine's archive doesn't offer is left out,
# and the test command skips its tests.
for architecture in "${cross[@]}"; do
    read -r compiler _ <<<"$(cross_packages "$architecture")"
    if ! installed "$compiler"; then
        apt_update
        candidate=$(apt-cache policy "$compiler:$native_architecture" | awk '/Candidate:/ { print $2 }')
        if [ -z "$candidate" ] || [ "$candidate" = "(none)" ]; then
            echo "Not setting up the $architecture build: Debian has no cross compiler for it ($compiler) on $native_architecture."
            continue
        fi
    fi
    # shellcheck disable=SC2207 # the names hold no blanks
    packages+=($(cross_packages "$architecture"))
done

# wine32 and the other processors' libraries are packages of those architectures
for package in "${packages[@]}"; do
    case $package in
    *:*)
        architecture=${package#*:}
        dpkg --print-foreign-architectures | grep -qx "$architecture" || {
            "${sudo[@]}" dpkg --add-architecture "$architecture"
            lists_read=false
        }
        ;;
    esac
done

missing=()
declare -A named=()
for package in "${packages[@]}"; do
    [ -z "${named[$package]:-}" ] || continue
    named[$package]=1
    installed "$package" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt_update
    apt_install "${missing[@]}"
fi

if [ "$purpose" = test ] || [ "$purpose" = native-test ]; then
    # Wine takes the ANSI code page from the locale: the code page tests need a Polish, a German
    # and a Hindi one (Hindi's is UTF-8); the reproducibility check packages under the German
    # one. Debian lists Hindi's UTF-8 as "hi_IN UTF-8", the others as "pl_PL.UTF-8 UTF-8".
    for locale in pl_PL de_DE hi_IN; do
        if ! locale -a | grep -qx "$locale.utf8"; then
            "${sudo[@]}" sed -i "s/^# *\($locale\(\.UTF-8\)\? UTF-8\)$/\1/" /etc/locale.gen
            "${sudo[@]}" locale-gen >/dev/null
        fi
    done
fi

{ $windows && [ "$native_architecture" = amd64 ]; } || exit 0
# A kernel without 32-bit support (some virtual machines have none) can't start wine32; there
# the 32-bit programs run under qemu's user-mode emulation, registered with the kernel.
if ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
    installed qemu-user-static || { apt_update; apt_install qemu-user-static; }
    binfmt=/proc/sys/fs/binfmt_misc
    [ -e "$binfmt/register" ] || "${sudo[@]}" mount -t binfmt_misc binfmt_misc "$binfmt"
    if [ ! -e "$binfmt/qemu-i386" ]; then
        printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' |
            "${sudo[@]}" tee "$binfmt/register" >/dev/null
    fi
    /lib/ld-linux.so.2 --version >/dev/null 2>&1 || {
        echo "This machine runs no 32-bit programs, not even emulated: the Windows build's programs can't run." >&2
        exit 1
    }
fi
