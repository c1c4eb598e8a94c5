#!/usr/bin/env bash
# Builds the Debian package, has lintian find no error or warning in it and, pedantic, nothing
# on hardening or unneeded sections, and hardening-check every protection in its program;
# validates its desktop entry, AppStream metainfo, manual page and icons, checks that every
# package it depends on is installed, unpacks it into a fresh root and starts the installed
# program from there, with the sample table from its documentation folder: the window comes
# without a message, a reversal gives the reversed text, and closing the window ends the program
# with exit code 0. A package for another processor is checked the same way, its program
# started under the emulator given, with that processor's libraries.
# Usage: package.sh BUILD_DIR [EMULATOR...]
source "$(dirname "$0")/desktop.sh"
build=$(realpath "$1")
shift
emulator=("$@")
# an emulated program takes much longer to show its window
[ ${#emulator[@]} -eq 0 ] || window_wait=180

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
findings=$(lintian -I --pedantic --fail-on error,warning "$package" 2>&1) ||
    { echo "$findings"; fail "lintian"; }
if grep -E 'hardening-|binary-has-unneeded-section' <<<"$findings"; then
    fail "lintian finds the program unhardened"
fi
# the one program that the package puts on the path, whatever its name
program=$(find "$root/usr/bin" -type f)
[ "$(wc -l <<<"$program")" -eq 1 ] && file -b "$program" | grep -q '^ELF' ||
    fail "not one program in /usr/bin: $program"
architecture=$(dpkg-deb -f "$package" Architecture)
# every protection that this release's own packages for that architecture carry, as its
# dpkg-buildflags gives them with hardening=+all and nothing else of the environment: PIE,
# stack protector, fortified functions, read-only relocations and immediate binding everywhere;
# the control-flow protection (Debian 13's on amd64) and the branch protection (on arm64) where
# the release has them, which hardening-check asks of every program where it knows them. It
# reads those two from the program's marking, which the linker gives only where every object
# linked has it, the C library's start files among them: Debian 13's for amd64 have none, and
# neither has any program of its own there.
release_flags=" $(env -i PATH="$PATH" DEB_BUILD_MAINT_OPTIONS=hardening=+all \
    DEB_HOST_ARCH="$architecture" dpkg-buildflags --get CXXFLAGS) "
compiler=$(sed -n 's/^ *"command": "\([^ ]*\) .*/\1/p;T;q' "$build/compile_commands.json")
start_file_notes=$(readelf -n "$("$compiler" -print-file-name=Scrt1.o)")
# Usage: marked FLAG FEATURE (IBT, BTI)
marked() { [[ $release_flags == *" $1"* ]] && grep -q "Properties: .* feature: .*$2" <<<"$start_file_notes"; }
not_required=()
marked -fcf-protection IBT || not_required+=(--nocfprotection)
if ! marked -mbranch-protection= BTI &&
    [[ $(hardening-check --help 2>&1) == *--nobranchprotection* ]]; then
    not_required+=(--nobranchprotection)
fi
hardening-check "${not_required[@]}" "$program" || fail "hardening-check"
icons=$root/usr/share/icons/hicolor
read -r size colours < <(identify -format '%wx%h %k\n' "$icons/32x32/apps/org.orlvane.Letterjig.png")
[ "$size" = 32x32 ] && [ "$colours" -le 16 ] || fail "the 32 pixel icon is $size of $colours colours"
rsvg-convert -w 256 "$icons/scalable/apps/org.orlvane.Letterjig.svg" -o "$scratch/icon.png" ||
    fail "the scalable icon does not render"
[ "$(identify -format '%wx%h' "$scratch/icon.png")" = 256x256 ] || fail "the scalable icon is not square"
[ "$(find "$icons" -type f | wc -l)" -eq 2 ] || fail "icons besides the 32 pixel and the scalable one"
manual=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/letterjig.1.gz" 2>&1) || fail "manual page"
grep -q "LeetTable.txt" <<<"$manual" || fail "the manual page does not name the table"
[ -s "$root/usr/share/doc/letterjig/copyright" ] || fail "no copyright file"

# of the package's own architecture, unless the dependency's is "all"
dpkg-deb -f "$package" Depends | tr ',' '\n' | while read -r dependency; do
    name=${dependency%% *}
    dpkg-query -W -f='${Status}' "$name:$architecture" 2>/dev/null | grep -q 'install ok installed' ||
        dpkg-query -W -f='${Status} ${Architecture}' "$name" 2>/dev/null |
        grep -q 'install ok installed all' ||
        fail "the dependency $name is not installed for $architecture"
done

mkdir "$scratch/work"
cp "$root/usr/share/doc/letterjig/LeetTable.txt" "$scratch/work/"
cd "$scratch/work"
"${emulator[@]}" "$root/usr/bin/letterjig" &
app=$!
main=$(wait_for_new_window) || fail "no window"
sleep 0.5
[ "$(xdotool search --onlyvisible --name "^$title\$" | wc -l)" -eq 1 ] || fail "a message came"
xdotool windowactivate --sync "$main"
click "$main" 100 10
xdotool key ctrl+a type "Letterjig"
click "$main" 23 95   # the second kind, reversal
click "$main" 196 104 # Do it
reversed=$(wait_for_output "$main" "gijretteL") || fail "the reversal gave '$reversed'"
close_and_expect_success
echo "PASS: package valid, installed program started, reversed a text and closed with exit code 0"
