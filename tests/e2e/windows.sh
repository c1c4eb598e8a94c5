#!/usr/bin/env bash
# Letterjig.exe under Wine on the test desktop, driven through X as a user would:
# - from a folder without a table the message comes first, with its caption, its text and one
#   OK, and the window after it;
# - with the sample table there is no message, and "Do it" works through real clicks;
# - a screen reader, asking from a process of its own, learns that each kind is a radio button
#   named by its caption, and the kind from its description;
# - minimised through the window manager and activated again, as a taskbar click does, the
#   input has the focus again with its selection as it was, so typing goes on there;
# - a table that another Windows process holds open for writing gives the message;
# - closing the window ends the program with exit code 0.
# Usage: windows.sh WINEPREFIX Letterjig.exe HoldForWriting.exe WindowTexts.exe LeetTable.txt
source "$(dirname "$0")/desktop.sh"
prefix=$1
program=$(realpath "$2")
holder=$(realpath "$3")
reader=$(realpath "$4")
table=$(realpath "$5")
wine_run=$(realpath "$(dirname "$0")/../../cmake/wine-run.sh")
work=$(mktemp -d)
trap 'kill "${app:-}" "${holding:-}" "$window_manager" 2>/dev/null || true; rm -rf "$work"' EXIT
# the message as the window holds it: code page 1252 bytes
message=$(printf 'Keine Tabelle gefunden, Leet nicht verf\xfcgbar')

# Wine starts slowly where the machine emulates 32-bit code: give the windows three minutes.
window_wait=180
start() {
    "$wine_run" "$prefix" "$program" &
    app=$!
}
# Runs the test's own Windows program that reads the window, and prints what it printed. Where
# the machine emulates 32-bit code, qemu now and then ends such a program at its exit with a
# signal, or its loader fails on a library it opens then (seen: "uncaught target signal 11",
# and "libgcc_s.so.1: cannot close file descriptor"). That is the emulator's fault, not the
# program's, so a run that a signal or the loader ended is made again, up to three times in
# all; its message stays in the test's output.
read_window() {
    local status try
    for try in 1 2 3; do
        status=0
        "$wine_run" "$prefix" "$reader" "$@" >"$work/read" 2>"$work/read-errors" || status=$?
        if [ "$status" -lt 126 ]; then
            tr -d '\r' <"$work/read"
            return "$status"
        fi
        echo "the window's reader ended with status $status (try $try): $(head -c 300 "$work/read-errors")" >&2
    done
    return "$status"
}
# The classes and texts of the controls of the window with the program's title, read by a
# Windows program: "CLASS<TAB>TEXT" lines.
controls() { read_window "$title"; }
# Waits for a line among the controls(), which it leaves in $content: up to $window_wait
# seconds, and for at least three readings however long each takes.
wait_for_control_line() {
    local since=$SECONDS readings=0
    while [ $((SECONDS - since)) -lt "$window_wait" ] || [ "$readings" -lt 3 ]; do
        content=$(controls)
        readings=$((readings + 1))
        grep -qxF "$1" <<<"$content" && return 0
        sleep 0.5
    done
    return 1
}
# Waits up to $window_wait seconds for the window manager to give a window the state named
# (Normal, Iconic) and, for Normal, the focus.
wait_for_window_state() {
    for _ in $(seq $((window_wait * 10))); do
        if xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: $2"; then
            [ "$2" != Normal ] || [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        fi
        sleep 0.1
    done
    return 1
}

# --- without a table
mkdir "$work/empty"
cd "$work/empty"
start
box=$(wait_for_new_window) || fail "no message box appeared"
sleep 1
[ "$(xdotool search --onlyvisible --name "^$title\$" | wc -l)" -eq 1 ] ||
    fail "the main window was shown before the message was answered"
content=$(controls)
grep -qxF "Static	$message" <<<"$content" || fail "the message says: $content"
[ "$(grep '^Button' <<<"$content")" = "Button	OK" ] || fail "the message's buttons: $content"
xdotool windowactivate --sync "$box" key Return
main=$(wait_for_new_window "$box") || fail "no main window after OK"
close_and_expect_success 120

# --- with the sample table: no message, and Do it through real clicks
mkdir "$work/sample"
cp "$table" "$work/sample/"
cd "$work/sample"
start
main=$(wait_for_new_window) || fail "no window"
sleep 1
[ "$(xdotool search --onlyvisible --name "^$title\$" | wc -l)" -eq 1 ] || fail "a message came"
# role 45 is a radio button
accessible=$(read_window --accessible "$title")
for kind in $'45\tSiZeFuN\talternating case' $'45\tdrawkcaB\treversal' \
    $'45\tnUfEzIs dRaWkCaB\treversal, then alternating case' $'45\t|_ € € + 5 |° € 4 |<\tleet'; do
    grep -qxF "$kind" <<<"$accessible" || fail "a screen reader learns of the controls: $accessible"
done
xdotool windowactivate --sync "$main"
click "$main" 100 10
xdotool key End shift+Home type "Hello"  # a Windows edit field knows no Ctrl+A
click "$main" 23 95    # the second kind, reversal
click "$main" 196 104  # Do it
click "$main" 60 202   # the output: its click selects it whole
xdotool key ctrl+c
sleep 0.5
output=$(xclip -selection clipboard -o 2>/dev/null || true)
[ "$output" = "olleH" ] || fail "Do it gave '$output'"

# --- minimised through the window manager, and activated again as a taskbar click does: the
# input takes the focus back with its selection, so the keys replace "lo" of "Hello"
click "$main" 100 10
xdotool key End shift+Home type "Hello"
xdotool key shift+Left shift+Left
xdotool windowminimize "$main"
wait_for_window_state "$main" Iconic || fail "the window manager did not minimise the window"
wait_for_control_line "Window	minimised" || fail "Windows did not see the window minimised: $content"
xdotool windowactivate "$main"
wait_for_window_state "$main" Normal || fail "the window manager did not bring the window back"
sleep 1
xdotool type "p!"
wait_for_control_line "Edit	Help!" || fail "typing after the restore left the controls at: $content"
close_and_expect_success 120

# --- a table held open for writing by another Windows process
mkdir "$work/held"
cp "$table" "$work/held/"
cd "$work/held"
"$wine_run" "$prefix" "$holder" LeetTable.txt stop >"$work/holding" &
holding=$!
for _ in $(seq 1800); do grep -q holding "$work/holding" && break; sleep 0.1; done
grep -q holding "$work/holding" || fail "the table could not be held open"
start
box=$(wait_for_new_window) || fail "no window"
wait_for_control_line "Static	$message" ||
    fail "no message while the table is held for writing: $content"
xdotool windowactivate --sync "$box" key Return
main=$(wait_for_new_window "$box") || fail "no main window after OK"
touch stop
wait "$holding" || true
holding=
close_and_expect_success 120
echo "PASS: message first, Do it through clicks, kinds described, held table reported, exit code 0"
