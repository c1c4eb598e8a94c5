#!/usr/bin/env bash
# Starts the real program under Xvfb with a window manager, in a fresh directory without a
# table: the German message comes first; after OK the window opens; closing it through the
# window manager, as a user would, ends the program with exit code 0.
set -euo pipefail
program=$(realpath "$1")

if [ -z "${LETTERJIG_INSIDE_XVFB:-}" ]; then
    exec env LETTERJIG_INSIDE_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
unset QT_QPA_PLATFORM

work=$(mktemp -d)
cleanup() {
    kill "${app:-}" "${wm:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

title="Orlvane's Letterjig"
fail() { echo "FAIL: $*"; exit 1; }

# Prints the visible windows with the program's title, waiting up to 20 s for one that
# isn't among those given.
wait_for_new_window() {
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
            case " $* " in *" $id "*) ;; *) echo "$id"; return 0 ;; esac
        done
        sleep 0.1
    done
    return 1
}

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "the window manager did not start"

"$program" &
app=$!

box=$(wait_for_new_window) || fail "no message box appeared"
[ "$(xdotool search --onlyvisible --name "^$title\$" | wc -l)" -eq 1 ] \
    || fail "the main window was shown before the message was answered"
xprop -id "$box" WM_NAME | grep -q "$title" || fail "message box caption"
xdotool windowactivate --sync "$box" key Return

main=$(wait_for_new_window "$box") || fail "no main window after OK"
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" -eq 237 ] && [ "$HEIGHT" -eq 217 ] || fail "main window client area ${WIDTH}x${HEIGHT}"

wmctrl -c "$title"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end after its window was closed"
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "exit code $status"
echo "PASS: message, window, close, exit code 0"
