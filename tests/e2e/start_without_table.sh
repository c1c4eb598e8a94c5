#!/usr/bin/env bash
# Starts the real program in a fresh directory without a table: the German message comes
# first; after OK the window opens; closing it ends the program with exit code 0.
source "$(dirname "$0")/desktop.sh"
program=$(realpath "$1")

work=$(mktemp -d)
trap 'kill "${app:-}" "$window_manager" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
"$program" &
app=$!

box=$(wait_for_new_window) || fail "no message box appeared"
[ "$(xdotool search --onlyvisible --name "^$title\$" | wc -l)" -eq 1 ] ||
    fail "the main window was shown before the message was answered"
xdotool windowactivate --sync "$box" key Return

main=$(wait_for_new_window "$box") || fail "no main window after OK"
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" -eq 237 ] && [ "$HEIGHT" -eq 217 ] || fail "main window client area ${WIDTH}x${HEIGHT}"

close_and_expect_success
echo "PASS: message, window, close, exit code 0"
