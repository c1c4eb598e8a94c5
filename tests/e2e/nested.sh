# Shared by the tests under a Wayland compositor nested on Xvfb: a display of its own without a
# window manager, where the compositor's window shows its session and takes the keyboard, a
# session bus, a runtime folder of mode 0700; the message's place from a picture of the
# session; and the end of every process started, on every way out.
# A script sources it, starts its compositor with `started`, and calls `keys` for input.
set -euo pipefail
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY XAUTHORITY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE
title="Orlvane's Letterjig"
scratch=$(mktemp -d)
started_pids=()

fail() {
    echo "FAIL: $*"
    for log in "$scratch"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 15 "$log"; }
    done
    exit 1
}

# Ends the processes given, by force when they haven't ended within ten seconds.
end() {
    kill "$@" 2>/dev/null || return 0
    for _ in $(seq 100); do kill -0 "$@" 2>/dev/null || return 0; sleep 0.1; done
    kill -9 "$@" 2>/dev/null || true
}
# the last started first: the program before its compositor, the compositor before its display
end_all() {
    local index
    for ((index = ${#started_pids[@]} - 1; index >= 0; --index)); do end "${started_pids[index]}"; done
    rm -rf "$scratch"
}
trap end_all EXIT
trap 'exit 1' TERM INT
# Notes a background process just started, to be ended on the way out, and forgets one that
# has ended and been waited for, whose id may be another's by then.
started() { started_pids+=("$1"); }
forget() {
    local index
    for index in "${!started_pids[@]}"; do
        [ "${started_pids[index]}" != "$1" ] || unset "started_pids[index]"
    done
    started_pids=("${started_pids[@]}")
}

# Waits up to $1 seconds for a command to succeed, however long each try takes.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    while [ "$SECONDS" -lt "$deadline" ]; do "$@" && return 0; sleep 0.1; done
    "$@"
}

runtime=$scratch/runtime
mkdir -m 700 "$runtime" "$scratch/home" "$scratch/work"

# The display, on a number of the server's own choosing; it lives as long as the test.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
started $!
wait_until 20 test -s "$scratch/display" || fail "Xvfb did not start"
host_display=:$(head -n 1 "$scratch/display")

bus=unix:path=$runtime/bus
dbus-daemon --session --nofork --address="$bus" >"$scratch/bus.log" 2>&1 &
started $!
wait_until 20 test -S "$runtime/bus" || fail "the session bus did not start"

# What every process of the session gets: no variable of the caller's own.
session=(env -i PATH="$PATH" HOME="$scratch/home" XDG_RUNTIME_DIR="$runtime"
    DBUS_SESSION_BUS_ADDRESS="$bus")
# What the program gets besides: a sanitizer build's options.
sanitizers=()
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [ -z "${!name:-}" ] || sanitizers+=("$name=${!name}")
done

# The compositor's window on the display, by the start of its name, once it shows:
# ID WIDTH HEIGHT.
nested_window() {
    DISPLAY=$host_display xwininfo -root -children 2>/dev/null | awk -v name="\"$1" '
        index($0, name) && match($0, /\)  [0-9]+x[0-9]+/) {
            split(substr($0, RSTART + 3, RLENGTH - 3), size, "x")
            print $1, size[1], size[2]
            found = 1
            exit
        }
        END {exit !found}'
}

# Types on the display's keyboard into the compositor's window, which passes the keys to the
# window it has given the focus. The pointer rests in the session's bottom right corner.
keys() {
    DISPLAY=$host_display timeout 20 xdotool mousemove --window "$nested" $((nested_width - 4)) \
        $((nested_height - 4)) windowfocus --sync "$nested" "$@"
}

# Whether the main window's client area, which the script's client_area prints as X Y WIDTH
# HEIGHT, has the size given; the size is left in `client_size`.
client_area_is() {
    local width height
    read -r _ _ width height < <(client_area) || return 1
    client_size=${width}x$height
    [ "$client_size" = "$1" ]
}

# Whether the client area follows the pointer of a drag whose corner gives it WIDTH x HEIGHT:
# in each direction it has that size or is held at the size the window springs back to, 237 x
# 216; the size is left in `client_size`.
follows_pointer() {
    local width height
    read -r _ _ width height < <(client_area) || return 1
    client_size=${width}x$height
    { [ "$width" -eq "$1" ] || [ "$width" -eq 237 -a "$1" -lt 237 ]; } &&
        { [ "$height" -eq "$2" ] || [ "$height" -eq 216 -a "$2" -lt 216 ]; }
}

# Whether the session's picture shows the main window whole where its client area stands: the
# light rectangle spans at least the client area's columns. While the compositor still zooms a
# window just mapped into view, or hasn't drawn it yet, a press at its frame's corner falls on
# the desktop and no drag begins. The light rectangle is left in `drawn`.
drawn_whole() {
    local x width left right
    read -r x _ width _ < <(client_area) || return 1
    drawn=$(light_rectangle) || return 1
    read -r left _ right _ <<<"$drawn"
    [ "$left" -le "$x" ] && [ "$right" -ge $((x + width - 1)) ]
}

# Drags the main window's frame by its bottom-right corner, `grip_x` `grip_y` outside the client
# area's corner, with the display's mouse through the compositor's window, by DX DY in ten
# steps, as a hand drags it: each step waits for the window to follow the pointer. Then the
# client area must end at SIZE; without one, at its size before plus DX DY. A script that
# defines hand_comes has it move the pointer first, given the client area: X Y WIDTH HEIGHT; one
# that defines drag_begun holds the button down, before the pointer moves, until it holds.
drag_corner() {
    local dx=$1 dy=$2 x y width height step
    wait_until 20 drawn_whole ||
        fail "the session's picture shows no window whole over the client area $(client_area) (light: ${drawn:-none})"
    read -r x y width height < <(client_area) || fail "the main window's client area is unknown"
    local wanted=${3:-$((width + dx))x$((height + dy))} grip_at_x=$((x + width + grip_x))
    local grip_at_y=$((y + height + grip_y)) mouse=(env DISPLAY="$host_display" timeout 20 xdotool)
    ! declare -F hand_comes >/dev/null || hand_comes "$x" "$y" "$width" "$height"
    "${mouse[@]}" mousemove --window "$nested" "$grip_at_x" "$grip_at_y" mousedown 1
    if declare -F drag_begun >/dev/null && ! wait_until 20 drag_begun; then
        "${mouse[@]}" mouseup 1
        fail "a press $grip_x,$grip_y outside the corner of the client area $x,$y ${width}x$height begins no drag"
    fi
    for step in $(seq 10); do
        local by_x=$((dx * step / 10)) by_y=$((dy * step / 10))
        "${mouse[@]}" mousemove --window "$nested" $((grip_at_x + by_x)) $((grip_at_y + by_y))
        wait_until 20 follows_pointer $((width + by_x)) $((height + by_y)) || {
            "${mouse[@]}" mouseup 1
            fail "dragged by $by_x,$by_y from ${width}x$height, the client area is $client_size"
        }
    done
    "${mouse[@]}" mouseup 1
    wait_until 20 client_area_is "$wanted" ||
        fail "a drag by $dx,$dy from ${width}x$height ends at $client_size, not $wanted"
}

# Drags the main window's frame by its corner, GRIP_X GRIP_Y outside the client area's corner,
# eight times larger and then to well below the smallest size: each time the window must end at
# the size it springs back to, 245 x 243 as the program counts its outer size, a client area of
# 237 x 216. Then a drag to 243 x 242, a size that the form keeps, must leave it there.
expect_drags_spring_back() {
    grip_x=$1 grip_y=$2
    local try
    for try in $(seq 8); do
        drag_corner 60 60
        drag_corner -210 -210 237x216
    done
    drag_corner 60 60
    drag_corner -62 -61 235x215
}

# After expect_drags_spring_back: straight after a spring-back, a drag to 243 x 242, a size that
# the form keeps, must leave the window there. A press a pixel or two from the one before is a
# double click on the frame, which drags nothing: each drag begins at least 60 pixels from
# where the one before it did.
expect_kept_size_after_spring_back() {
    drag_corner 60 60
    drag_corner -210 -210 237x216
    drag_corner -2 -1 235x215
}

# The largest light rectangle of the session's picture, the message on a dark desktop:
# LEFT TOP RIGHT BOTTOM WIDTH HEIGHT of it and of the session.
light_rectangle() {
    DISPLAY=$host_display timeout 20 import -window "$nested" -depth 8 ppm:- 2>/dev/null | /usr/bin/python3 -c '
import sys
data = sys.stdin.buffer.read()
fields, at = [], 0
while len(fields) < 4:  # the header: P6, width, height, maximum, each after white space
    while data[at:at + 1].isspace(): at += 1
    start = at
    while not data[at:at + 1].isspace(): at += 1
    fields.append(data[start:at])
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:at + 1 + 3 * width * height]
bright = pixels.translate(bytes(int(value >= 200) for value in range(256)))
light = bytes(r & g & b for r, g, b in zip(bright[0::3], bright[1::3], bright[2::3]))
def longest_run(counts, least):
    best, start = (0, -1), None
    for index, count in enumerate(counts + [0]):
        if count >= least and start is None: start = index
        if count < least and start is not None:
            if index - start > best[1] - best[0] + 1: best = (start, index - 1)
            start = None
    return best
# a pointer or a line of text is narrower than this
columns = longest_run([light[x::width].count(1) for x in range(width)], 40)
rows = longest_run([light[y * width:(y + 1) * width].count(1) for y in range(height)], 40)
print(columns[0], rows[0], columns[1], rows[1], width, height)
'
}

# Whether the light rectangle stands in the middle of the session, within a few pixels.
message_centred() {
    read -r left top right bottom width height < <(light_rectangle) || return 1
    [ "$right" -gt "$left" ] || return 1
    local dx=$(((left + right) - width)) dy=$(((top + bottom) - height))
    [ "${dx#-}" -le 16 ] && [ "${dy#-}" -le 16 ]  # twice the distance: 8 pixels
}

# Ends the program after a try whose keys were lost.
give_up_try() {
    echo "$1: keys were lost"
    end "$app"
    wait "$app" 2>/dev/null || true
    forget "$app"
    return 1
}

# Closes the program's window with Alt+F4 and checks that the program then ends with exit
# code 0.
close_and_expect_success() {
    keys key alt+F4
    wait_until 20 eval '! kill -0 "$app" 2>/dev/null' || fail "the program did not end after Alt+F4"
    local status=0
    wait "$app" || status=$?
    forget "$app"
    [ "$status" -eq 0 ] || fail "exit code $status"
}

# Chooses the reversal by keyboard alone, has "Do it" run it on "Hello" and copies the output,
# then closes the window. The input has the focus with its text selected: typing replaces it.
# Tab goes on to the output, then to the first kind; Space chooses it and Down the next; Tab
# reaches "Do it", which Space presses; Shift+Tab twice comes back to the output, all of it
# selected. The script's clipboard_holds reads the clipboard where its session keeps it.
reverse_by_keyboard_and_close() {
    keys type Hello
    keys key Tab Tab space Down Tab space shift+Tab shift+Tab ctrl+c
    wait_until 10 clipboard_holds olleH ||
        { give_up_try "the clipboard holds '$copied', not 'olleH'"; return; }
    close_and_expect_success
}

# Waits up to twenty seconds for the message to stand centred on a dark desktop.
expect_message_centred() {
    wait_until 20 message_centred && return 0
    read -r left top right bottom width height < <(light_rectangle) || true
    fail "the message stands at ${left:-?},${top:-?} to ${right:-?},${bottom:-?}, not in the middle of the session (${width:-?}x${height:-?})"
}
