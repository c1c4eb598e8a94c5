#!/usr/bin/env bash
# The packaging script makes the same bytes from the same commit: the Debian packages (the
# machine's own, arm64's and armhf's), the zip for Windows users and the exe that it holds. It runs twice, on fresh copies of the commit in
# two folders of different depth, one after the other, each time under another time zone,
# locale and umask, with SOURCE_DATE_EPOCH unset; the results are compared byte for byte, and
# diffoscope shows the first pair that differs. The copies' builds are configured without the
# tests and benchmarks, which nothing packaged holds, so that each takes minutes.
# Usage: reproducible.sh REPOSITORY (the commit at its HEAD is built; changes not committed
# are not)
set -euo pipefail
repository=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# Usage: package FOLDER TIME_ZONE LOCALE UMASK
package() {
    local folder=$1 start=$SECONDS
    mkdir -p "$(dirname "$folder")"
    (
        umask "$4"
        mkdir -p "$folder"
        git -C "$folder" init -q
        git -C "$folder" fetch -q "$repository" HEAD
        git -C "$folder" checkout -q --detach FETCH_HEAD
        cd "$folder"
        export TZ=$2 LANG=$3 LC_ALL=$3
        unset SOURCE_DATE_EPOCH
        without_tests=(-DBUILD_TESTING=OFF -DLETTERJIG_BENCH=OFF)
        cmake -S . -B build "${without_tests[@]}"
        cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
            "${without_tests[@]}"
        for architecture in "${packaged_architectures[@]}"; do
            cmake -S . -B "build-$architecture" \
                -DCMAKE_TOOLCHAIN_FILE="cmake/linux/$architecture.cmake" "${without_tests[@]}"
        done
        ./scripts/package.sh
    ) >"$folder.log" 2>&1 || { cat "$folder.log"; fail "packaging in $folder"; }
    echo "packaged in $folder in $((SECONDS - start)) s (TZ=$2, LC_ALL=$3, umask $4)"
}
source "$repository/scripts/processors.sh"
packaged_architectures=()
for architecture in $(cross_architectures); do
    cross_packaged "$architecture" && packaged_architectures+=("$architecture")
done
package "$scratch/one" UTC C.UTF-8 022
package "$scratch/two/at/another/depth" Pacific/Kiritimati de_DE.UTF-8 077

cd "$scratch/one"
artefacts=(build/letterjig_*.deb build-windows/Letterjig-*-win32.zip
           build-windows/window/shipped/Letterjig.exe)
for architecture in "${packaged_architectures[@]}"; do
    artefacts+=(build-"$architecture"/letterjig_*.deb)
done
for artefact in "${artefacts[@]}"; do
    [ -f "$artefact" ] || fail "packaging made no $artefact"
    other="$scratch/two/at/another/depth/$artefact"
    if ! cmp -s "$artefact" "$other"; then
        diffoscope --no-progress "$artefact" "$other" || true
        fail "$artefact differs between the two builds"
    fi
    echo "same: $artefact, $(stat -c %s "$artefact") bytes"
done
echo "PASS: the packages, the zip and the exe are the same bytes from either build"
