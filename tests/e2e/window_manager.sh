#!/usr/bin/env bash
# The window under openbox with a real mouse: a frame dragged too small springs back to the
# minimum at the bottom border, the right border and the corner grip, and can then still be
# dragged to a size just above the thresholds, which it keeps; the frame's top-left
# corner stands where the layout places the window; the German message offers nothing to
# minimise it away with, and comes back when the window manager minimises it all the same;
# and the select-all of a click into the output puts the whole text in the primary selection;
# a middle click pastes the first line of a selection of several lines.
source "$(dirname "$0")/desktop.sh"
program=$(realpath "$1")

work=$(mktemp -d)
trap 'kill "${app:-}" "$window_manager" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

# The client area of a window on the screen: X Y WIDTH HEIGHT.
client_area() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# Presses the left button at a point of the screen, moves it by DX DY in ten steps, releases.
drag() {
    local x=$1 y=$2 dx=$3 dy=$4
    xdotool mousemove "$x" "$y" mousedown 1
    for step in $(seq 10); do
        xdotool mousemove $((x + dx * step / 10)) $((y + dy * step / 10))
        sleep 0.05
    done
    xdotool mouseup 1
}

# --- the message, first, from a folder without a table
"$program" 2>/dev/null &
app=$!
box=$(wait_for_new_window) || fail "no message box appeared"
sleep 0.5
read -r _ functions _ < <(xprop -id "$box" _MOTIF_WM_HINTS | tr -d ',' | awk -F'= ' '{print $2}')
[ $((functions & 0x18)) -eq 0 ] || fail "the message asks for minimise or maximise ($functions)"
xdotool windowminimize "$box"
sleep 1
xprop -id "$box" WM_STATE | grep -q 'window state: Normal' ||
    fail "the minimised message did not come back"
xdotool windowactivate --sync "$box" key Return
main=$(wait_for_new_window "$box") || fail "no main window after OK"
sleep 1

# --- where the frame stands
read -r left right top bottom < <(xprop -id "$main" _NET_FRAME_EXTENTS | awk -F'= ' '{print $2}' | tr -d ',')
read -r x y width height < <(client_area "$main")
[ $((x - left)) -eq 200 ] && [ $((y - top)) -eq 120 ] ||
    fail "the frame's top-left corner is at $((x - left)),$((y - top)), not 200,120"

# --- drags too small, each several times: the failure depended on timing
minimum="237 216"  # the client area of 245 x 243
for round in 1 2 3; do
    for border in bottom right corner; do
        read -r x y width height < <(client_area "$main")
        case $border in
        bottom) drag $((x + width / 2)) $((y + height + bottom / 2)) 0 -100 ;;
        right) drag $((x + width + right / 2)) $((y + height / 2)) -100 0 ;;
        corner) drag $((x + width - 3)) $((y + height + bottom / 2)) -100 -100 ;;
        esac
        sleep 1
        read -r _ _ width height < <(client_area "$main")
        [ "$width $height" = "$minimum" ] ||
            fail "round $round, $border border: the client area stays ${width}x$height"
    done
done

# --- after those spring-backs the window can still be dragged to a size that it keeps, just
# above both thresholds: 243 x 242, a client area of 235 x 215
read -r x y width height < <(client_area "$main")
drag $((x + width - 3)) $((y + height + bottom / 2)) -2 -1
for _ in $(seq 100); do
    read -r _ _ width height < <(client_area "$main")
    [ "$width $height" = "235 215" ] && break
    sleep 0.1
done
[ "$width $height" = "235 215" ] ||
    fail "dragged to 243 x 242 after the spring-backs, the client area is ${width}x$height"

# --- the primary selection follows the select-all of a click into the output
click "$main" 100 10
xdotool key ctrl+a type "primary selection"
click "$main" 23 95   # the second kind, reversal
click "$main" 196 104 # Do it
read -r x y width height < <(client_area "$main")
drag $((x + 10)) $((y + 202)) 40 0
sleep 0.5
selected=$(xclip -selection primary -o)
[ "$selected" = "noitceles yramirp" ] || fail "the primary selection holds '$selected'"

# --- a middle click pastes the first line of a selection of several lines, where it clicks
click "$main" 100 10
xdotool key ctrl+a type "xy"
printf 'abc\r\ndef' | xclip -selection primary
xdotool mousemove --window "$main" 100 10 click 2
sleep 0.5
click "$main" 196 104 # Do it, on reversal
drag $((x + 10)) $((y + 202)) 40 0
sleep 0.5
selected=$(xclip -selection primary -o)
[ "$selected" = "cbayx" ] || fail "a middle click on a text of two lines gave '$selected' reversed"

close_and_expect_success
echo "PASS: drags spring back, frame at 200,120, the message stays, primary selection whole, a middle click pastes one line"
