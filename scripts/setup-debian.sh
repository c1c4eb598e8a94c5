#!/usr/bin/env bash
# Installs the Debian 12 packages that a purpose needs, and any named after it, but only those
# that are missing. Uses sudo when not run as root.
# Usage: setup-debian.sh run|test [PACKAGE...]
#   run:  what building and starting the Linux program needs;
#   test: that, and what building and running every test, benchmark and fuzz target needs: the
#         cross builds for other processors under qemu and, on an amd64 machine, the Windows
#         build under Wine.
set -euo pipefail
purpose=${1:?usage: setup-debian.sh run|test [PACKAGE...]}
shift
source "$(dirname "$0")/processors.sh"

packages=(
    cmake g++ make pkg-config nlohmann-json3-dev libxcb1-dev
    qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core
)
case "$purpose" in
run) ;;
test)
    packages+=(
        libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev time
        xvfb xauth xdotool wmctrl openbox x11-utils xclip dbus-daemon dbus-x11
        desktop-file-utils appstream dpkg-dev file zip imagemagick
        lintian man-db librsvg2-bin libpng-dev xdg-utils
        sway wtype wl-clipboard qt6-wayland mutter kwin-wayland breeze xwayland
        at-spi2-core gir1.2-atspi-2.0 python3-gi libglib2.0-bin
        g++-mingw-w64-i686 googletest locales devscripts diffoscope-minimal
    )
    # The Windows build's tests, where 32-bit Wine runs beside the 64-bit one.
    [ "$native_architecture" != amd64 ] || packages+=(wine wine32:i386 wine64)
    ;;
*)
    echo "usage: setup-debian.sh run|test [PACKAGE...]" >&2
    exit 2
    ;;
esac
packages+=("$@")

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# Debian 12 builds its cross compilers on some machines only (on amd64 and arm64, say, but not
# on armhf): an architecture whose compiler this machine's archive doesn't offer is left out,
# and the test command skips its tests.
if [ "$purpose" = test ]; then
    lists_read=false
    for architecture in $(cross_architectures); do
        read -r compiler _ <<<"$(cross_packages "$architecture")"
        if ! installed "$compiler"; then
            $lists_read || { "${sudo[@]}" apt-get update -qq; lists_read=true; }
            candidate=$(apt-cache policy "$compiler:$native_architecture" | awk '/Candidate:/ { print $2 }')
            if [ -z "$candidate" ] || [ "$candidate" = "(none)" ]; then
                echo "Not setting up the $architecture build: Debian has no cross compiler for it ($compiler) on $native_architecture."
                continue
            fi
        fi
        # shellcheck disable=SC2207 # the names hold no blanks
        packages+=($(cross_packages "$architecture"))
    done
fi

# wine32 and the other processors' libraries are packages of those architectures
for package in "${packages[@]}"; do
    case $package in
    *:*)
        architecture=${package#*:}
        dpkg --print-foreign-architectures | grep -qx "$architecture" ||
            "${sudo[@]}" dpkg --add-architecture "$architecture"
        ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi
[ "$purpose" = test ] || exit 0

# Wine takes the ANSI code page from the locale: the code page tests need a Polish, a German
# and a Hindi one (Hindi's is UTF-8). Debian lists Hindi's UTF-8 as "hi_IN UTF-8", the others
# as "pl_PL.UTF-8 UTF-8".
for locale in pl_PL de_DE hi_IN; do
    if ! locale -a | grep -qx "$locale.utf8"; then
        "${sudo[@]}" sed -i "s/^# *\($locale\(\.UTF-8\)\? UTF-8\)$/\1/" /etc/locale.gen
        "${sudo[@]}" locale-gen >/dev/null
    fi
done

[ "$native_architecture" = amd64 ] || exit 0
# A kernel without 32-bit support (some virtual machines have none) can't start wine32; there
# the 32-bit programs run under qemu's user-mode emulation, registered with the kernel.
if ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
    installed qemu-user-static ||
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
            qemu-user-static
    binfmt=/proc/sys/fs/binfmt_misc
    [ -e "$binfmt/register" ] || "${sudo[@]}" mount -t binfmt_misc binfmt_misc "$binfmt"
    if [ ! -e "$binfmt/qemu-i386" ]; then
        printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' |
            "${sudo[@]}" tee "$binfmt/register" >/dev/null
    fi
    /lib/ld-linux.so.2 --version >/dev/null 2>&1 || {
        echo "This machine runs no 32-bit programs, not even emulated: the Windows tests can't run." >&2
        exit 1
    }
fi
