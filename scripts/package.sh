#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package in build/, those for arm64 and
# armhf in build-arm64/ and build-armhf/ (less the machine's own), and the zip for Windows users
# in build-windows/: the exe as it ships (stripped), the sample table (CR LF line
# ends) and a plain README.txt in code page 1252 with CR LF line ends. Unpacked and
# double-clicked, the program finds the table beside it, since Explorer starts a program in its
# own folder.
# The same commit gives the same bytes of each, built in any folder, at any time, under any
# time zone, locale and umask: every time stamp is SOURCE_DATE_EPOCH, the last commit's time
# where it isn't set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The modes of what the build and CPack write follow the umask, which dpkg-buildpackage sets
# too.
umask 022
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct) ||
        { echo "Not a git checkout: set SOURCE_DATE_EPOCH to the sources' time" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
source "$root/scripts/processors.sh"
"$root/scripts/setup-debian.sh" test
"$root/scripts/build.sh" >/dev/null
(cd "$root/build" && cpack -G DEB)
for architecture in $(cross_architectures); do
    cross_packaged "$architecture" || continue
    cross_build "$architecture" >/dev/null
    (cd "$root/build-$architecture" && cpack -G DEB)
done

"$root/scripts/build-windows.sh" >/dev/null
# the version that the exe's version record got: the one CMake found in project()
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build-windows/CMakeCache.txt")
[[ $version =~ ^[0-9]+(\.[0-9]+){0,3}$ ]] ||
    { echo "No version in build-windows/CMakeCache.txt: \"$version\"" >&2; exit 1; }
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cp "$root/build-windows/window/shipped/Letterjig.exe" "$root/LeetTable.txt" "$staging/"
iconv -f UTF-8 -t WINDOWS-1252 "$root/packaging/windows/README.txt" | LC_ALL=C sed 's/$/\r/' \
    >"$staging/README.txt"
chmod 755 "$staging/Letterjig.exe"
chmod 644 "$staging/LeetTable.txt" "$staging/README.txt"
touch -d "@$SOURCE_DATE_EPOCH" "$staging"/*
zip_file="$root/build-windows/Letterjig-$version-win32.zip"
rm -f "$zip_file"
# zip keeps local times: in UTC they are the same everywhere.
(cd "$staging" && TZ=UTC zip -q -X "$zip_file" Letterjig.exe LeetTable.txt README.txt)
echo "$zip_file: $(stat -c %s "$zip_file") bytes, Letterjig.exe $(stat -c %s "$staging/Letterjig.exe") bytes"
