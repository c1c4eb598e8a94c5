# The processors, by Debian's names, that the Linux program is cross-built for beside the
# machine's own, and what each cross build takes. Sourced by the set-up, test and packaging
# scripts.
native_architecture=$(dpkg --print-architecture)

# Prints, one a line, the architectures to cross-build for: arm64, armhf, i386 and s390x, less
# the machine's own.
cross_architectures() {
    local architecture
    for architecture in arm64 armhf i386 s390x; do
        [ "$architecture" = "$native_architecture" ] || echo "$architecture"
    done
}

# Prints the Debian packages that a cross build for the architecture needs: its compiler and,
# for those that the program is built for, Qt's development files and plugins in the
# architecture's multiarch folders. s390x builds the text layer and the transforms alone.
cross_packages() {
    case $1 in
    arm64) echo g++-aarch64-linux-gnu qemu-user qt6-base-dev:arm64 qt6-qpa-plugins:arm64 libgl-dev:arm64 ;;
    armhf) echo g++-arm-linux-gnueabihf qemu-user qt6-base-dev:armhf qt6-qpa-plugins:armhf libgl-dev:armhf ;;
    i386) echo g++-i686-linux-gnu qemu-user qt6-base-dev:i386 qt6-qpa-plugins:i386 libgl-dev:i386 ;;
    s390x) echo g++-s390x-linux-gnu qemu-user ;;
    esac
}

# Whether the program's window is built for the architecture.
cross_builds_window() { [ "$1" != s390x ]; }

# Whether the packaging script makes a Debian package for the architecture, beside the
# machine's own: for the 64-bit and 32-bit ARM systems of the Raspberry Pi and its kind,
packaged_architecture() { [ "$1" = arm64 ] || [ "$1" = armhf ]; }
# where their cross build is set up (Debian has no cross compilers on some machines).
cross_packaged() { packaged_architecture "$1" && cross_build_installed "$1"; }

# Whether the cross build for the architecture can be had here: its compiler, and the others it
# needs, are installed.
cross_build_installed() {
    local package
    for package in $(cross_packages "$1"); do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            return 1
    done
}

# Configures and builds the cross build for the architecture into build-ARCHITECTURE. Options
# after the architecture go to CMake.
cross_build() {
    local architecture=$1 root
    shift
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    local window=()
    cross_builds_window "$architecture" || window=(-DLETTERJIG_WINDOW=OFF)
    cmake -S "$root" -B "$root/build-$architecture" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/linux/$architecture.cmake" \
        -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DLETTERJIG_BENCH=OFF \
        "${window[@]}" "$@" >/dev/null
    cmake --build "$root/build-$architecture" -j"$(nproc)"
}
