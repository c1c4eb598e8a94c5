# Shared by the end-to-end tests: the test desktop, and ways to find and drive the program's
# windows.
source "$(dirname "${BASH_SOURCE[0]}")/../desktop.sh"
title="Orlvane's Letterjig"

fail() {
    echo "FAIL: $*"
    exit 1
}

trap 'kill "${app:-}" "$window_manager" 2>/dev/null || true' EXIT

# Prints the first visible window with the program's title that isn't among those given,
# waiting up to $window_wait seconds (20 unless the script sets it) for one.
wait_for_new_window() {
    for _ in $(seq $((${window_wait:-20} * 10))); do
        for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
            case " $* " in *" $id "*) ;; *) echo "$id"; return 0 ;; esac
        done
        sleep 0.1
    done
    return 1
}

# Clicks at a point of a window's client area.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# Closes the window through the window manager, as a user would, and checks that the program
# then ends with exit code 0, within the given seconds (10 unless told).
close_and_expect_success() {
    wmctrl -c "$title"
    for _ in $(seq $((${1:-10} * 10))); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app" 2>/dev/null && fail "the program did not end after its window was closed"
    local status=0
    wait "$app" || status=$?
    app=
    [ "$status" -eq 0 ] || fail "exit code $status"
}

# Prints the text of a window's output field, once it is the one given or after two minutes,
# whichever comes first: a drag across the field selects its text into the primary selection.
wait_for_output() {
    local selected=
    for _ in $(seq 240); do
        xdotool mousemove --window "$1" 10 202 mousedown 1 mousemove --window "$1" 230 202 mouseup 1
        selected=$(xclip -selection primary -o 2>/dev/null || true)
        [ "$selected" = "$2" ] && break
        sleep 0.5
    done
    echo "$selected"
    [ "$selected" = "$2" ]
}
