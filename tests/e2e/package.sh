#!/usr/bin/env bash
# Builds the Debian package, validates its desktop entry and AppStream metainfo, checks that
# every package it depends on is installed, unpacks it into a fresh root and starts the
# installed program from there, with the sample table from its documentation folder: the
# window comes without a message, and closing it ends the program with exit code 0.
# Usage: package.sh BUILD_DIR
source "$(dirname "$0")/desktop.sh"
build=$(realpath "$1")

scratch=$(mktemp -d)
trap 'kill "${app:-}" "$window_manager" 2>/dev/null || true; rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null) || fail "cpack"
package=$(ls "$scratch"/package/letterjig_*.deb)
echo "package: $(basename "$package"), $(stat -c %s "$package") bytes"

root="$scratch/root"
dpkg-deb -x "$package" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop entry"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null ||
    fail "AppStream metainfo"
for size in 32 64 128; do
    [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/org.orlvane.Letterjig.png" ] ||
        fail "no ${size} pixel icon"
done

dpkg-deb -f "$package" Depends | tr ',' '\n' | while read -r dependency; do
    name=${dependency%% *}
    dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' ||
        fail "the dependency $name is not installed"
done

mkdir "$scratch/work"
cp "$root/usr/share/doc/letterjig/LeetTable.txt" "$scratch/work/"
cd "$scratch/work"
"$root/usr/bin/Letterjig" &
app=$!
main=$(wait_for_new_window) || fail "no window"
sleep 0.5
[ "$(xdotool search --onlyvisible --name "^$title\$" | wc -l)" -eq 1 ] || fail "a message came"
close_and_expect_success
echo "PASS: package valid, installed program started and closed with exit code 0"
