#!/usr/bin/env bash
# One Wine session for a run of the Windows build's tests, begun on a test desktop of its own.
# Every Wine program of the run joins it: each finds its display there, and Wine sets up its
# session once instead of once for each program. Opening first ends whatever session an earlier
# run or step left on the prefix, since one begun without a display can make no window.
# Usage: wine-session.sh open PREFIX                 makes the prefix where it is missing
#        wine-session.sh close PREFIX
#        wine-session.sh on PREFIX COMMAND...        runs COMMAND on the session's desktop
#        wine-session.sh run PREFIX PROGRAM.exe...   runs a Windows program in the session
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$(realpath "$here/../../cmake/wine-run.sh")
action=${1:?usage: wine-session.sh open|close|on|run PREFIX ...}
prefix=$(realpath -m "${2:?usage: wine-session.sh open|close|on|run PREFIX ...}")
# what the open session leaves for those who join it: its keeper's process id, which is also
# the id of the process group of its desktop, and the desktop's display and authority file
state="$prefix-session"

# The keeper is alive from its start, but has its process group only once setsid has run.
session_alive() { [ -s "$state/keeper" ] && kill -0 "$(cat "$state/keeper")" 2>/dev/null; }

end_session() {
    if [ -d "$prefix" ]; then
        "$wine_run" "$prefix" wineserver -k 2>/dev/null || true
        "$wine_run" "$prefix" wineserver -w 2>/dev/null || true
    fi
    if session_alive; then
        local group
        group=$(cat "$state/keeper")
        kill -- "-$group" 2>/dev/null || kill "$group" 2>/dev/null || true
        while kill -0 "$group" 2>/dev/null || kill -0 -- "-$group" 2>/dev/null; do sleep 0.1; done
    fi
    rm -rf "$state"
}

case "$action" in
open)
    end_session
    mkdir -p "$state"
    # The keeper holds the desktop open in a process group of its own, which outlives this
    # command and lets go of its output.
    setsid "$0" keep "$prefix" </dev/null >"$state/log" 2>&1 &
    echo $! >"$state/keeper"
    until [ -s "$state/desktop" ]; do
        session_alive || {
            echo "FAIL: the Wine session could not be opened: $(tail -3 "$state/log" | tr '\n' ' ')"
            exit 1
        }
        sleep 0.2
    done
    echo "Wine session open on display $(head -1 "$state/desktop")"
    ;;
keep)
    unset LETTERJIG_TEST_DESKTOP
    source "$here/../desktop.sh" keep "$prefix"
    if [ -d "$prefix" ]; then boot=(wineboot); else boot=(wineboot -i); fi
    mkdir -p "$prefix"  # where the server starts; wineboot -i fills it
    # The server stays when its last program ends, so that the next one joins this session.
    "$wine_run" "$prefix" wineserver -p
    "$wine_run" "$prefix" "${boot[@]}"
    # The window manager gives the windows the focus itself, not through WM_TAKE_FOCUS. Wine 10
    # handles the WM_TAKE_FOCUS of a minimised window that the window manager brings back while
    # the window is still minimised on the Windows side, and then restores it without ever taking
    # the X focus: Windows has the window active, X leaves it without the focus, and typed keys
    # are lost. Wine 8 takes the focus back either way. Each program reads this at its start.
    "$wine_run" "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v UseTakeFocus /d N /f >/dev/null
    printf '%s\n%s\n' "$DISPLAY" "${XAUTHORITY:-}" >"$state/desktop.new"
    mv "$state/desktop.new" "$state/desktop"
    # until close ends this process group
    while :; do sleep 3600; done
    ;;
close)
    end_session
    ;;
on | run)
    shift 2
    session_alive && [ -s "$state/desktop" ] || {
        echo "FAIL: no Wine session is open on $prefix ($0 open $prefix opens one)"
        exit 1
    }
    { read -r display; read -r authority; } <"$state/desktop"
    export DISPLAY=$display LETTERJIG_TEST_DESKTOP=$display
    [ -z "$authority" ] || export XAUTHORITY=$authority
    [ "$action" = on ] || set -- "$wine_run" "$prefix" "$@"
    exec "$@"
    ;;
*)
    echo "usage: wine-session.sh open|close|on|run PREFIX ..." >&2
    exit 2
    ;;
esac
