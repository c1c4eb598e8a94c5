#!/usr/bin/env bash
# The program in a GNOME session on Wayland, under GNOME's compositor (mutter) nested on Xvfb,
# started as GNOME starts it, from a folder without a table: the message stands in the middle
# of the screen, offering neither to minimise nor to maximise it; GNOME holds the title of both
# windows whole and draws their frames; the main window stands where the layout puts it;
# reversal chosen by keyboard gives its output, which Ctrl+C copies to the clipboard; Alt+F4
# closes the window and the program ends with exit code 0.
# Usage: gnome.sh PROGRAM
source "$(dirname "$0")/nested.sh"
program=$(realpath "$1")

"${session[@]}" DISPLAY="$host_display" mutter --nested --wayland --wayland-display wayland-test \
    >"$scratch/mutter.log" 2>&1 &
compositor=$!
started "$compositor"
# mutter names the X11 display of its XWayland, whose clients need the key it writes beside it
x11_display() { sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$scratch/mutter.log" | head -n 1; }
mutter_up() {
    kill -0 "$compositor" 2>/dev/null || fail "mutter ended"
    test -S "$runtime/wayland-test" && test -n "$(x11_display)"
}
wait_until 30 mutter_up || fail "mutter did not come up"
wait_until 20 nested_window mutter >/dev/null || fail "mutter's window did not show"
read -r nested nested_width nested_height < <(nested_window mutter)
authority=$(find "$runtime" -maxdepth 1 -name '.mutter-Xwaylandauth.*' -print -quit)
[ -n "$authority" ] || fail "mutter left no key for its X11 display"
on_xwayland() { DISPLAY=$(x11_display) XAUTHORITY=$authority timeout 10 "$@"; }

# The session's windows as the window manager lists them: ID TITLE.
managed_windows() { on_xwayland wmctrl -l 2>/dev/null | awk '{id = $1; $1 = $2 = $3 = ""; sub(/^ +/, ""); print id, $0}'; }
# Prints the id of the managed window with the program's title that isn't the one given.
titled_window() {
    managed_windows | awk -v title="$title" -v other="${1:-none}" '{id = $1; $1 = ""; sub(/^ /, "")}
        $0 == title && id != other {print id; found = 1; exit} END {exit !found}'
}

# The client area of the main window, whose id run_once holds in `main`: X Y WIDTH HEIGHT.
client_area() {
    on_xwayland xwininfo -id "$main" | awk '/Absolute upper-left X/ {x = $4}
        /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2}
        END {if (w == "") exit 1; print x, y, w, h}'
}

# Whether GNOME has framed the main window with a title bar, whose height is left in `top`.
framed() {
    read -r _ _ top _ < <(on_xwayland xprop -id "$main" _NET_FRAME_EXTENTS | awk -F'= ' '{print $2}' | tr -d ',')
    [ "${top:-0}" -gt 0 ]
}
# Whether the frame's top-left corner stands at the X,Y given, the client area's corner less the
# title bar; the corner is left in `corner`.
frame_at() {
    local x y
    framed || return 1
    read -r x y _ < <(client_area) || return 1
    corner=$x,$((y - top))
    [ "$corner" = "$1" ]
}

# Whether the program tells mutter no least size for the main window: the one that holds a drag
# back lasts until the drag has ended.
no_least_size() { ! on_xwayland xprop -id "$main" WM_NORMAL_HINTS | grep -q 'minimum size'; }
# Under mutter 43 no X11 client sees a drag of the frame end, nor the pointer again, until the
# pointer moves on: while the program holds a least size, a hand crosses the client area, X Y
# WIDTH HEIGHT, until the program has let go of it, and then rests in the session's bottom right
# corner again, so that it comes to the frame's corner from outside the window, as in the other
# drags (a press there straight from the client area was seen to take no frame under mutter 48).
hand_comes() {
    local x=$1 y=$2 width=$3 height=$4 step=0
    no_least_size && return 0
    crossed() {
        step=$((step + 1))
        DISPLAY=$host_display timeout 20 xdotool mousemove --window "$nested" \
            $((x + width / 4 + step % 8 * width / 16)) $((y + height / 2))
        no_least_size
    }
    wait_until 20 crossed ||
        fail "the program holds a least size after the drag: $(on_xwayland xprop -id "$main" WM_NORMAL_HINTS)"
    DISPLAY=$host_display timeout 20 xdotool mousemove --window "$nested" $((nested_width - 4)) \
        $((nested_height - 4))
}

# Whether the clipboard holds the text given, which is left in `copied`.
clipboard_holds() {
    copied=$(on_xwayland xclip -o -selection clipboard 2>/dev/null || true)
    [ "$copied" = "$1" ]
}

run_once() {
    : >"$scratch/program.log"
    (cd "$scratch/work" && exec "${session[@]}" WAYLAND_DISPLAY=wayland-test DISPLAY="$(x11_display)" \
        XAUTHORITY="$authority" XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland \
        "${sanitizers[@]}" "$program") >"$scratch/program.log" 2>&1 &
    app=$!
    started "$app"

    expect_message_centred
    local box main
    box=$(titled_window) || fail "GNOME holds no window titled \"$title\" for the message: $(managed_windows)"
    # the message has a fixed size and nothing to minimise it away with
    local actions
    actions=$(on_xwayland xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
    [[ $actions != *MINIMIZE* && $actions != *MAXIMIZE* ]] || fail "GNOME offers to minimise or maximise the message: $actions"
    keys key Return
    wait_until 20 titled_window "$box" >/dev/null || { give_up_try "no main window after Return"; return; }
    main=$(titled_window "$box")

    # GNOME draws the frame, title bar and all, and it stands where the layout puts it once the
    # program has learnt the frame's size and moved the window by it
    local top corner=unknown
    wait_until 20 framed || fail "GNOME draws no title bar for the window"
    wait_until 20 frame_at 200,120 || fail "the frame's top-left corner is at $corner, not 200,120"

    # GNOME's frame takes a drag of its corner a few pixels outside the client area
    expect_drags_spring_back 4 4
    expect_kept_size_after_spring_back

    reverse_by_keyboard_and_close
}

# Keys sent through a nested compositor have been seen to be lost: one more try from a fresh start.
run_once || run_once || fail "reversal never gave 'olleH'"
echo "PASS: under GNOME the message stands centred, GNOME holds the whole title and draws the frames, the window stands at 200,120, drags too small end at 245x243 and one to 243x242 after them stays, reversal by keyboard gives olleH, Alt+F4 ends with exit code 0"
