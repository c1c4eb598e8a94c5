#!/usr/bin/env bash
# Takes the README's screenshot: the program under Xvfb with a window manager, started from the
# repository's root with the sample table, after "Do it" on the leet kind.
# Usage: scripts/screenshot.sh OUTPUT.png [SCALE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=$(realpath -m "$1")
scale=${2:-1}

screen=1280x960x24
source "$root/tests/desktop.sh"

cd "$root"
QT_SCALE_FACTOR=$scale "$root/build/window/letterjig" &
app=$!
trap 'kill $app $window_manager 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name "^Orlvane's Letterjig\$" | head -1)
xdotool windowactivate --sync "$window"
at() { echo $(($1 * scale)) $(($2 * scale)); }
xdotool mousemove --window "$window" $(at 100 10) click 1 key ctrl+a type "Leet speak"
xdotool mousemove --window "$window" $(at 23 162) click 1
xdotool mousemove --window "$window" $(at 196 104) click 1
xdotool mousemove --window "$window" $(at 60 202) click 1
xdotool mousemove 0 0
sleep 0.5
import -window "$window" -frame "$output"
