# The test desktop: a display of its own (Xvfb) with a window manager (openbox). Sourced by a
# script, it runs that script again inside xvfb-run and starts openbox there; the window
# manager ends with the script. A script may set `screen` (WIDTHxHEIGHTxDEPTH) before.
# A script started on a desktop that is already open, with its window manager, (the Wine
# session's, which LETTERJIG_TEST_DESKTOP names) uses that one instead.
set -euo pipefail
unset QT_QPA_PLATFORM
window_manager=
if [ -n "${LETTERJIG_TEST_DESKTOP:-}" ]; then
    export DISPLAY=$LETTERJIG_TEST_DESKTOP
    wmctrl -m >/dev/null 2>&1 || {
        echo "FAIL: the test desktop $DISPLAY has no window manager"
        exit 1
    }
    return 0
fi
if [ -z "${LETTERJIG_INSIDE_XVFB:-}" ]; then
    exec env LETTERJIG_INSIDE_XVFB=1 xvfb-run -a -s "-screen 0 ${screen:-1024x768x24}" "$0" "$@"
fi

# openbox has been seen, once in many runs, not to come up within half a minute; it is given
# three starts of ten seconds before the run fails.
trap 'kill "$window_manager" 2>/dev/null || true' EXIT
for _ in 1 2 3; do
    openbox --sm-disable >/dev/null 2>&1 &
    window_manager=$!
    for _ in $(seq 100); do
        wmctrl -m >/dev/null 2>&1 && break 2
        kill -0 "$window_manager" 2>/dev/null || break
        sleep 0.1
    done
    kill "$window_manager" 2>/dev/null || true
    wait "$window_manager" 2>/dev/null || true
done
if ! wmctrl -m >/dev/null 2>&1; then
    echo "FAIL: the window manager did not start on display $DISPLAY"
    xdpyinfo >/dev/null 2>&1 || echo "the display does not answer"
    exit 1
fi
