#!/usr/bin/env bash
# Installs the Debian 12 packages that a purpose needs, and any named after it, but only those
# that are missing. Uses sudo when not run as root.
# Usage: setup-debian.sh run|test [PACKAGE...]
#   run:  what building and starting the Linux program needs;
#   test: that, and what building and running every test, benchmark and fuzz target needs.
set -euo pipefail
purpose=${1:?usage: setup-debian.sh run|test [PACKAGE...]}
shift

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
        desktop-file-utils appstream dpkg-dev file
    )
    ;;
*)
    echo "usage: setup-debian.sh run|test [PACKAGE...]" >&2
    exit 2
    ;;
esac
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
