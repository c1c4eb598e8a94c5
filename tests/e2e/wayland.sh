#!/usr/bin/env bash
# The program on Wayland, natively through qt6-wayland, under a headless sway: the window comes
# with the app id of the menu entry, kinds chosen by keyboard (reversal, then leet) give their
# output, which Ctrl+C copies to the clipboard, and closing ends the program with exit code 0.
# sway refuses to run as root; there the compositor and the program run as nobody, in a runtime
# folder of that user's own.
# Usage: wayland.sh PROGRAM APP_ID
set -euo pipefail
program=$(realpath "$1")
app_id=$2

fail() {
    echo "FAIL: $*"
    [ -s "${runtime:-/nonexistent}/sway.log" ] && tail -n 20 "$runtime/sway.log"
    exit 1
}

# setpriv, unlike runuser, runs the command in its own process, which the test can end
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
runtime=$(mktemp -d)
# Ends the processes given, by force when they haven't ended within ten seconds.
end() {
    kill "$@" 2>/dev/null || return 0
    for _ in $(seq 100); do kill -0 "$@" 2>/dev/null || return 0; sleep 0.1; done
    kill -9 "$@" 2>/dev/null || true
}
trap 'end ${app:-} ${compositor:-}; rm -rf "$runtime"' EXIT
trap 'exit 1' TERM INT
# the program and its table where that user may read them, whoever owns the build
mkdir "$runtime/work"
cp "$program" "$runtime/letterjig"
printf 'l L 1\r\n' >"$runtime/work/LeetTable.txt"
printf 'output HEADLESS-1 resolution 1024x768\n' >"$runtime/sway.config"
# a sanitizer build's options go with it, its list of suppressions copied beside it
sanitizers=()
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    value=${!name:-}
    # Qt's Wayland plugin leaves its protocol objects and the clipboard's data behind at exit,
    # in code unloaded before LeakSanitizer can name it; the X11 tests check our code for leaks
    [ "$name" != ASAN_OPTIONS ] || [ -z "$value" ] || value=$value:detect_leaks=0
    if [[ $value =~ suppressions=([^:]*) ]]; then
        cp "${BASH_REMATCH[1]}" "$runtime/suppressions"
        value=${value/${BASH_REMATCH[1]}/$runtime/suppressions}
    fi
    [ -z "$value" ] || sanitizers+=("$name=$value")
done
[ ${#as_user[@]} -eq 0 ] || chown -R nobody "$runtime"
chmod 700 "$runtime"

# The command line that runs a command as that user, in the compositor's session. Before the
# compositor is up neither of its variables is set: sway takes an empty SWAYSOCK for the path
# of its socket.
session_command() {
    command=("${as_user[@]}" env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime"
        "${sanitizers[@]}")
    [ -z "${display:-}" ] || command+=(WAYLAND_DISPLAY="$display")
    [ -z "${ipc:-}" ] || command+=(SWAYSOCK="$ipc")
}
in_session() {
    local command
    session_command
    timeout 30 "${command[@]}" "$@"
}
# The same in the background: the command becomes the background process itself, which the
# test can end by its id.
in_session_exec() {
    local command
    session_command
    exec "${command[@]}" "$@"
}

in_session_exec WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway --config "$runtime/sway.config" >"$runtime/sway.log" 2>&1 &
compositor=$!
for _ in $(seq 200); do
    ipc=$(find "$runtime" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)
    display=$(find "$runtime" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -printf '%f' -quit)
    [ -n "$ipc" ] && [ -n "$display" ] && in_session swaymsg -t get_version >/dev/null 2>&1 && break
    kill -0 "$compositor" 2>/dev/null || fail "sway ended"
    sleep 0.1
done
in_session swaymsg -t get_version >/dev/null 2>&1 || fail "sway did not come up"

# The window of that app id as sway sees it: its shell and whether it has the keyboard.
window_state() {
    in_session swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def nodes(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from nodes(child)
for node in nodes(json.load(sys.stdin)):
    if node.get("app_id") == sys.argv[1]:
        print(node.get("shell"), "focused" if node.get("focused") else "unfocused")
' "$app_id"
}

# Starts the program natively on Wayland, waits for its window to have the keyboard, sends the
# keys, and reads the clipboard until it holds the text expected, for up to ten seconds; then
# closes the window and checks that the program ends with exit code 0. Returns whether the
# clipboard held the text. Keys sent right after wtype connects have been seen to be lost,
# more than one when the machine is busy: a press of Shift alone goes first, and a run whose
# keys were lost is tried again from a fresh start.
run_with_keys() {
    local expected=$1
    shift
    in_session_exec QT_QPA_PLATFORM=wayland sh -c 'cd "$1/work" && exec "$1/letterjig"' sh \
        "$runtime" &
    app=$!
    for _ in $(seq 200); do
        [ "$(window_state)" = "xdg_shell focused" ] && break
        kill -0 "$app" 2>/dev/null || fail "the program ended"
        sleep 0.1
    done
    [ "$(window_state)" = "xdg_shell focused" ] ||
        fail "no focused Wayland window with the app id $app_id: $(in_session swaymsg -t get_tree | grep app_id)"

    in_session wtype -k Shift_L "$@"
    local copied= held=1
    for _ in $(seq 100); do
        copied=$(in_session wl-paste --no-newline 2>/dev/null || true)
        [ "$copied" = "$expected" ] && held=0 && break
        sleep 0.1
    done
    [ "$held" -eq 0 ] || echo "the clipboard holds '$copied', not '$expected': keys were lost"

    in_session swaymsg "[app_id=\"$app_id\"] kill" >/dev/null
    for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app" 2>/dev/null && fail "the program did not end after its window was closed"
    local status=0
    wait "$app" || status=$?
    app=
    [ "$status" -eq 0 ] || fail "exit code $status"
    return "$held"
}

# Tries a run up to five times.
expect_output() {
    local attempt
    for attempt in 1 2 3 4 5; do
        run_with_keys "$@" && return 0
    done
    fail "the output never was '$1'"
}

# The input field has the focus with its text selected: typing replaces it. Tab goes on to the
# output, then to the first kind; Space chooses it and Down the next; Tab reaches "Do it",
# which Space presses; Shift+Tab twice comes back to the output, all of it selected, and
# Ctrl+C copies it.
choose_and_copy() {
    local downs=()
    for _ in $(seq "$1"); do downs+=(-k Down); done
    echo -k Tab -k Tab -k space "${downs[@]}" -k Tab -k space \
        -M shift -k Tab -k Tab -m shift -M ctrl -k c -m ctrl
}
# shellcheck disable=SC2046
expect_output olleH Hello $(choose_and_copy 1)
echo "with the app id $app_id, reversal chosen by keyboard gives olleH"
# shellcheck disable=SC2046
expect_output He11o Hello $(choose_and_copy 3)
echo "PASS: on Wayland with the app id $app_id, reversal and leet chosen by keyboard, closed with exit code 0"
