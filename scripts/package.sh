#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package in build/ and the zip for
# Windows users in build-windows/: the exe as it ships (stripped), the sample table (CR LF line
# ends) and a plain README.txt in code page 1252 with CR LF line ends. Unpacked and
# double-clicked, the program finds the table beside it, since Explorer starts a program in its
# own folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh" test
"$root/scripts/build.sh" >/dev/null
(cd "$root/build" && cpack -G DEB)

"$root/scripts/build-windows.sh" >/dev/null
version=$(sed -n 's/^project(Letterjig VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cp "$root/build-windows/window/shipped/Letterjig.exe" "$root/LeetTable.txt" "$staging/"
iconv -f UTF-8 -t WINDOWS-1252 "$root/packaging/windows/README.txt" | sed 's/$/\r/' \
    >"$staging/README.txt"
zip_file="$root/build-windows/Letterjig-$version-win32.zip"
rm -f "$zip_file"
(cd "$staging" && zip -q -X "$zip_file" Letterjig.exe LeetTable.txt README.txt)
echo "$zip_file: $(stat -c %s "$zip_file") bytes, Letterjig.exe $(stat -c %s "$staging/Letterjig.exe") bytes"
