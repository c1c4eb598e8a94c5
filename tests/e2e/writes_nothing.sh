#!/usr/bin/env bash
# Starts the real program with fresh, empty folders as its home, runtime folder and working
# directory, uses every kind, closes it, and finds all three as empty as they were: the
# program writes no file, and neither does Qt leave settings or caches behind. It runs inside
# a session bus of its own, as on every desktop: without one, libdbus would start one itself
# and leave its address in the home folder. The bus keeps folders of its own.
source "$(dirname "$0")/desktop.sh"
program=$(realpath "$1")
kinds=$2

scratch=$(mktemp -d)
trap 'kill "${app:-}" "$window_manager" 2>/dev/null || true; rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/home" "$scratch/runtime" "$scratch/work" "$scratch/bus"
cd "$scratch/work"
HOME="$scratch/bus" XDG_RUNTIME_DIR="$scratch/bus" dbus-run-session -- \
    env HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" "$program" &
app=$!

box=$(wait_for_new_window) || fail "no message box appeared"
xdotool windowactivate --sync "$box" key Return
main=$(wait_for_new_window "$box") || fail "no main window after OK"
xdotool windowactivate --sync "$main"
click "$main" 100 10
xdotool key ctrl+a type "Hello there"
# Tab from the output field reaches the kinds, the chosen one or the first; Space chooses the
# first, and Down the next.
for ((kind = 0; kind < kinds; ++kind)); do
    click "$main" 60 202
    if [ "$kind" -eq 0 ]; then xdotool key Tab space; else xdotool key Tab Down; fi
    click "$main" 196 104
done
close_and_expect_success

left=$(cd "$scratch" && find home runtime work -mindepth 1)
[ -z "$left" ] || fail "files were left behind: $left"
echo "PASS: every kind used, nothing written"
