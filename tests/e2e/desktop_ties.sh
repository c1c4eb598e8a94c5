#!/usr/bin/env bash
# What ties the running window to the desktop on X11: its class is the one that the menu entry
# names, and a screen reader, over AT-SPI on a session bus of its own, finds each kind's radio
# button by its caption with the kind's name as its description.
# Usage: desktop_ties.sh PROGRAM DESKTOP_ENTRY
set -euo pipefail
# the session bus ends with the script run in it, and takes the accessibility bus with it
if [ -z "${LETTERJIG_INSIDE_SESSION:-}" ]; then
    exec env LETTERJIG_INSIDE_SESSION=1 dbus-run-session -- "$0" "$@"
fi
source "$(dirname "$0")/desktop.sh"
program=$(realpath "$1")
entry=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'kill "${app:-}" "${bus:-}" "$window_manager" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
printf 'a A 4\r\n' >LeetTable.txt

/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
app=$!
main=$(wait_for_new_window) || fail "no window"

class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$class" ] || fail "the menu entry names no class"
[ "$(xprop -id "$main" WM_CLASS)" = "WM_CLASS(STRING) = \"letterjig\", \"$class\"" ] ||
    fail "the window's class: $(xprop -id "$main" WM_CLASS), the menu entry's: $class"

found=$(/usr/bin/python3 "$here/accessible_kinds.py" "$title") || fail "AT-SPI"
expected=$(printf '%s\t%s\n' \
    "SiZeFuN" "alternating case" \
    "drawkcaB" "reversal" \
    "nUfEzIs dRaWkCaB" "reversal, then alternating case" \
    "|_ € € + 5 |° € 4 |<" "leet")
[ "$found" = "$expected" ] || fail "over AT-SPI the kinds are:
$found"
close_and_expect_success
echo "PASS: the window's class is the menu entry's ($class); over AT-SPI each kind has its name"
