#!/usr/bin/env bash
# Starts the real program with fresh, empty folders as its home, runtime folder and working
# directory, uses every kind, closes it, and finds all three as empty as they were: the
# program writes no file, and neither does Qt leave settings or caches behind.
source "$(dirname "$0")/desktop.sh"
program=$(realpath "$1")

scratch=$(mktemp -d)
trap 'kill "${app:-}" "$window_manager" 2>/dev/null || true; rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/home" "$scratch/runtime" "$scratch/work"
cd "$scratch/work"
HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" "$program" &
app=$!

box=$(wait_for_new_window) || fail "no message box appeared"
xdotool windowactivate --sync "$box" key Return
main=$(wait_for_new_window "$box") || fail "no main window after OK"
xdotool windowactivate --sync "$main"
click "$main" 100 10
xdotool key ctrl+a type "Hello there"
for kind in 0 1 2 3; do
    click "$main" 23 $((63 + 33 * kind))
    click "$main" 196 104
    click "$main" 60 202
done
close_and_expect_success

left=$(cd "$scratch" && find home runtime work -mindepth 1)
[ -z "$left" ] || fail "files were left behind: $left"
echo "PASS: every kind used, nothing written"
