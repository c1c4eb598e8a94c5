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
# What Windows sees of the window, and the table held open, come from the test's own Windows
# program (TestProbe.exe), started once for the whole test: where the machine emulates 32-bit
# code each start of a Wine program takes a minute or more.
# Usage: windows.sh WINEPREFIX Letterjig.exe TestProbe.exe LeetTable.txt
source "$(dirname "$0")/desktop.sh"
prefix=$1
program=$(realpath "$2")
probe_program=$(realpath "$3")
table=$(realpath "$4")
wine_run=$(realpath "$(dirname "$0")/../../cmake/wine-run.sh")
work=$(mktemp -d)
trap 'end_probe; kill "${app:-}" "$window_manager" 2>/dev/null || true; rm -rf "$work"' EXIT
# the message as the window holds it: code page 1252 bytes
message=$(printf 'Keine Tabelle gefunden, Leet nicht verf\xfcgbar')

# Wine starts slowly where the machine emulates 32-bit code: give the windows three minutes.
window_wait=180
start() {
    "$wine_run" "$prefix" "$program" &
    app=$!
}

probe_pid=
start_probe() {
    coproc probe { exec "$wine_run" "$prefix" "$probe_program" 2>>"$work/probe-errors"; }
    probe_pid=$probe_PID
}
# Closes the probe's input, which ends it, and waits for it to end.
end_probe() {
    [ -n "$probe_pid" ] || return 0
    [ -z "${probe[1]:-}" ] || eval "exec ${probe[1]}>&-"
    for _ in $(seq $((window_wait * 10))); do kill -0 "$probe_pid" 2>/dev/null || break; sleep 0.1; done
    kill "$probe_pid" 2>/dev/null || true
    wait "$probe_pid" 2>/dev/null || true
    probe_pid=
}
# Asks the probe one command and leaves its answer, the lines before its ".", in $answer. It is
# called in the test's own shell, never in a subshell, which would lose a probe started again.
# Where the machine emulates 32-bit code, qemu now and then ends a Windows program with a signal
# (seen: "uncaught target signal 11"). That is the emulator's fault, not the probe's: a probe
# that ended is started again and asked again, up to three times in all; its message stays in
# the test's output. Its first answer comes after its start, which a loaded machine that
# emulates 32-bit code can take minutes for.
ask() {
    local try line
    for try in 1 2 3; do
        [ -n "$probe_pid" ] && kill -0 "$probe_pid" 2>/dev/null || start_probe
        answer=
        if printf '%s\n' "$*" >&"${probe[1]}" 2>/dev/null; then
            while IFS= read -r -t 600 line <&"${probe[0]}"; do
                line=${line%$'\r'}
                [ "$line" != . ] || return 0
                answer+=$line$'\n'
            done
        fi
        echo "the probe gave no answer to '$1' (try $try): $(tail -c 300 "$work/probe-errors" 2>/dev/null)" >&2
        end_probe
    done
    return 1
}
# Waits for a line among the classes and texts of the controls of the window with the program's
# title, as Windows sees them ("CLASS<TAB>TEXT" lines), which it leaves in $content: up to
# $window_wait seconds, and for at least three readings however long each takes.
wait_for_control_line() {
    local since=$SECONDS readings=0
    while [ $((SECONDS - since)) -lt "$window_wait" ] || [ "$readings" -lt 3 ]; do
        ask controls "$title" || fail "the probe ended"
        content=$answer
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
# The Windows path of a file here: Wine's drive Z: is the root of the file system.
windows_path() { local path; path=$(realpath "$1"); echo "Z:${path//\//\\}"; }

# The probe comes up while the program's first start does
start_probe
# --- without a table
mkdir "$work/empty"
cd "$work/empty"
start
box=$(wait_for_new_window) || fail "no message box appeared"
sleep 1
[ "$(xdotool search --onlyvisible --name "^$title\$" | wc -l)" -eq 1 ] ||
    fail "the main window was shown before the message was answered"
wait_for_control_line "Static	$message" || fail "the message says: $content"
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
ask accessible "$title" || fail "the probe ended"
accessible=$answer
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
ask hold "$(windows_path LeetTable.txt)" && [ "$answer" = $'holding\n' ] ||
    fail "the table could not be held open: $answer"
start
box=$(wait_for_new_window) || fail "no window"
wait_for_control_line "Static	$message" ||
    fail "no message while the table is held for writing: $content"
xdotool windowactivate --sync "$box" key Return
main=$(wait_for_new_window "$box") || fail "no main window after OK"
ask release && [ "$answer" = $'released\n' ] || fail "the probe did not let go of the table: $answer"
close_and_expect_success 120
echo "PASS: message first, Do it through clicks, kinds described, held table reported, exit code 0"
