#!/usr/bin/env bash
# The packaging script makes the same bytes from the same commit: the Debian packages (the
# machine's own, arm64's and armhf's), the zip for Windows users and the exe that it holds. It
# runs on a fresh copy of the commit in a folder of another depth, under another time zone,
# locale and umask, with SOURCE_DATE_EPOCH unset, and its results are compared byte for byte
# with those of a tree given, whose packages were made before, at another time, from the same
# commit; where no tree is given, or the tree holds changes not committed, it runs once more on
# another fresh copy, to be compared with. diffoscope shows the first pair that differs. The
# copies' builds are configured without the tests and benchmarks, which nothing packaged holds,
# so that each takes minutes. Nothing is installed: the packaging's packages must be there.
# With --native, the machine's own Debian package alone is made and compared, where the other
# processors and the Windows build are not set up.
# Usage: reproducible.sh [--native] REPOSITORY [PACKAGED_TREE] (the commit at the repository's
# HEAD is built; changes not committed are not)
set -euo pipefail
packages=()
if [ "${1:-}" = --native ]; then
    packages=(native)
    shift
fi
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
        # the packaging script's own step, without its set-up, which the caller has made; it
        # configures the builds without the tests and benchmarks
        ./scripts/steps.sh make_packages "${packages[@]}"
    ) >"$folder.log" 2>&1 || { cat "$folder.log"; fail "packaging in $folder"; }
    echo "packaged in $folder in $((SECONDS - start)) s (TZ=$2, LC_ALL=$3, umask $4)"
}
source "$repository/scripts/processors.sh"
packaged_architectures=()
if [ ${#packages[@]} -eq 0 ]; then
    for architecture in $(cross_architectures); do
        cross_packaged "$architecture" && packaged_architectures+=("$architecture")
    done
fi
one=$scratch/one
if [ -n "${2:-}" ]; then
    one=$(realpath "$2")
    # what the tree's packages were made from is its commit, and that alone
    if [ "$(git -C "$one" rev-parse HEAD)" != "$(git -C "$repository" rev-parse HEAD)" ] ||
        [ -n "$(git -C "$one" status --porcelain --untracked-files=normal)" ]; then
        echo "$one is not at the commit built or holds changes not committed: its packages are not compared, a fresh copy's are"
        one=$scratch/one
    else
        echo "compared with the packages made in $one"
    fi
fi
[ "$one" != "$scratch/one" ] || package "$one" UTC C.UTF-8 022
package "$scratch/two/at/another/depth" Pacific/Kiritimati de_DE.UTF-8 077

# the fresh copy's artefacts by name: a tree given may also hold packages made of an earlier
# version, or on an earlier release, whose names differ
two=$scratch/two/at/another/depth
cd "$two"
artefacts=(build/letterjig_*.deb)
[ ${#packages[@]} -gt 0 ] ||
    artefacts+=(build-windows/Letterjig-*-win32.zip build-windows/window/shipped/Letterjig.exe)
for architecture in "${packaged_architectures[@]}"; do
    artefacts+=(build-"$architecture"/letterjig_*.deb)
done
for artefact in "${artefacts[@]}"; do
    [ -f "$artefact" ] || fail "packaging made no $artefact"
    [ -f "$one/$artefact" ] || fail "packaging made no $one/$artefact"
    if ! cmp -s "$one/$artefact" "$artefact"; then
        diffoscope --no-progress "$one/$artefact" "$artefact" || true
        fail "$artefact differs between the two builds"
    fi
    echo "same: $artefact, $(stat -c %s "$artefact") bytes"
done
if [ ${#packages[@]} -gt 0 ]; then
    echo "PASS: the package is the same bytes from either build"
else
    echo "PASS: the packages, the zip and the exe are the same bytes from either build"
fi
