#!/usr/bin/env bash
# Takes the README's screenshot of the Windows build: Letterjig.exe under Wine on the test
# desktop, started from the repository's root with the sample table, after "Do it" on the leet
# kind. Builds the Windows build first where it is missing.
# Usage: scripts/screenshot-windows.sh OUTPUT.png
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=$(realpath -m "$1")
windows="$root/build-windows"
[ -x "$windows/window/Letterjig.exe" ] || "$root/scripts/build-windows.sh" >/dev/null
# Letterjig.exe runs in the Wine session of the Windows build's tests, on its desktop.
session="$root/tests/windows/wine-session.sh"
if [ -z "${LETTERJIG_TEST_DESKTOP:-}" ]; then
    "$session" open "$windows/wine" >/dev/null
    trap '"$session" close "$windows/wine"' EXIT
    "$session" on "$windows/wine" "$0" "$@"
    exit
fi
source "$root/tests/desktop.sh"
cd "$root"
"$root/cmake/wine-run.sh" "$windows/wine" "$windows/window/Letterjig.exe" &
app=$!
trap 'kill $app 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name "^Orlvane's Letterjig\$" | head -1)
sleep 1  # a Wine window takes its input about a second after it maps
xdotool windowactivate --sync "$window"
xdotool mousemove --window "$window" 100 10 click 1 key End shift+Home type "Leet speak"
xdotool mousemove --window "$window" 23 162 click 1
xdotool mousemove --window "$window" 196 104 click 1
xdotool mousemove --window "$window" 60 202 click 1
xdotool mousemove 0 0
sleep 0.5
import -window "$window" -frame "$output"
