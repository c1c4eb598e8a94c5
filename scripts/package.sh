#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package in build/ and the zip for
# Windows users in build-windows/: the exe, stripped, the sample table (CR LF line ends) and the
# README. Unpacked and double-clicked, the program finds the table beside it, since Explorer
# starts a program in its own folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh" test
"$root/scripts/build.sh" >/dev/null
(cd "$root/build" && cpack -G DEB)

"$root/scripts/build-windows.sh" >/dev/null
version=$(sed -n 's/^project(Letterjig VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
i686-w64-mingw32-strip -o "$staging/Letterjig.exe" "$root/build-windows/window/Letterjig.exe"
cp "$root/LeetTable.txt" "$root/README.md" "$staging/"
zip_file="$root/build-windows/Letterjig-$version-win32.zip"
rm -f "$zip_file"
(cd "$staging" && zip -q -X "$zip_file" Letterjig.exe LeetTable.txt README.md)
echo "$zip_file: $(stat -c %s "$zip_file") bytes, Letterjig.exe $(stat -c %s "$staging/Letterjig.exe") bytes"
