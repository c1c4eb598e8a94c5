#!/usr/bin/env bash
# The program in a KDE session on Wayland, under KDE's compositor (kwin_wayland) nested on Xvfb,
# from a folder without a table and with an X11 display at hand: it runs natively on Wayland
# all the same, with the app id of its menu entry; the message stands in the middle of the
# screen; KDE holds the title of both windows whole; a drag of the frame's corner to well below
# the smallest size, with the mouse, ends at 245 x 243 each time, and one to 243 x 242 straight
# after it stays; reversal chosen by keyboard
# gives its output, which Ctrl+C copies to the clipboard; Alt+F4 closes the window and the
# program ends with exit code 0.
# Usage: kde.sh PROGRAM APP_ID
source "$(dirname "$0")/nested.sh"
program=$(realpath "$1")
app_id=$2

# A copy, without the file capability that the installed one carries, which a container may
# refuse to grant; kwin runs without it.
cp /usr/bin/kwin_wayland "$scratch/kwin_wayland"
"${session[@]}" DISPLAY="$host_display" "$scratch/kwin_wayland" --x11-display "$host_display" \
    --socket wayland-test --width 800 --height 600 >"$scratch/kwin.log" 2>&1 &
compositor=$!
started "$compositor"
kwin_up() {
    kill -0 "$compositor" 2>/dev/null || fail "kwin ended"
    test -S "$runtime/wayland-test" && nested_window "KDE Wayland Compositor" >/dev/null &&
        in_session gdbus introspect --session --dest org.kde.KWin --object-path /Scripting >/dev/null 2>&1
}
in_session() { timeout 30 "${session[@]}" WAYLAND_DISPLAY=wayland-test "$@"; }
wait_until 30 kwin_up || fail "kwin did not come up"
read -r nested nested_width nested_height < <(nested_window "KDE Wayland Compositor")

# The windows as kwin holds them, TITLE, CLASS (on Wayland the app id), X,Y,WIDTH,HEIGHT of
# the frame, X,Y,WIDTH,HEIGHT of the client's surface and whether the user is resizing it (true
# or false), one a line, from a script that kwin runs and whose lines it writes to its log.
# KWin 6 lists them with windowList(), KWin 5 with clientList().
managed_windows() {
    local mark="listing-$(date +%s%N)" script="$scratch/list.js"
    cat >"$script" <<EOF
for (const window of (workspace.windowList ? workspace.windowList() : workspace.clientList())) {
    const frame = window.frameGeometry;
    const surface = window.bufferGeometry;
    print("$mark\t" + window.caption + "\t" + window.resourceClass + "\t" +
          [frame.x, frame.y, frame.width, frame.height].join(",") + "\t" +
          [surface.x, surface.y, surface.width, surface.height].join(",") + "\t" + window.resize);
}
print("$mark\tend");
EOF
    local id
    id=$(in_session gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.loadScript "$script" "$mark" | tr -dc 0-9)
    [ -n "$id" ] || return 1
    in_session gdbus call --session --dest org.kde.KWin --object-path "/$id" \
        --method org.kde.kwin.Script.run >/dev/null 2>&1 ||
        in_session gdbus call --session --dest org.kde.KWin --object-path "/Scripting/Script$id" \
            --method org.kde.kwin.Script.run >/dev/null || return 1
    wait_until 10 grep -q "$mark	end" "$scratch/kwin.log" || return 1
    grep -a "js: $mark	" "$scratch/kwin.log" | grep -v "	end$" | cut -f2-
    in_session gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.unloadScript "$mark" >/dev/null 2>&1 || true
}
# The frames, WIDTHxHEIGHT, of the windows with the program's title, one a line; a window that
# doesn't carry the app id is named by its class instead.
titled_frames() {
    local windows
    windows=$(managed_windows) || return 1
    awk -F'\t' -v title="$title" -v app_id="$app_id" '$1 == title {split($3, frame, ",")
        print ($2 == app_id ? frame[3] "x" frame[4] : "the class " $2)}' <<<"$windows"
}
# The client area of the main window, the one window with the title: X Y WIDTH HEIGHT.
client_area() {
    local windows
    windows=$(managed_windows) || return 1
    awk -F'\t' -v title="$title" '$1 == title {split($4, surface, ",")
        print surface[1], surface[2], surface[3], surface[4]; found = 1} END {exit !found}' <<<"$windows"
}
# Whether kwin is resizing the window with the title. It takes a press on the frame for a click
# until the pointer has moved some pixels away or the button has been held a while, and a drag
# of fewer pixels, as to 243 x 242 from the size the window springs back to, resizes nothing:
# the hand holds the button until kwin has begun.
drag_begun() {
    local windows
    windows=$(managed_windows) || return 1
    awk -F'\t' -v title="$title" '$1 == title && $5 == "true" {found = 1} END {exit !found}' <<<"$windows"
}
# Whether kwin holds one window with the title: the message, lower than the main window's
# 243 pixels, or the main window.
one_titled_window() {
    local frames
    frames=$(titled_frames) || return 1
    [[ $frames =~ ^[0-9]+x([0-9]+)$ ]] || return 1
    if [ "$1" = message ]; then [ "${BASH_REMATCH[1]}" -lt 200 ]; else [ "${BASH_REMATCH[1]}" -ge 200 ]; fi
}
expect_one_titled_window() {
    wait_until 20 one_titled_window "$1" && return 0
    fail "kwin does not hold the $1 alone, titled \"$title\" with the app id $app_id: $(managed_windows | tr '\t\n' '| ')"
}

# Qt's Wayland plugin leaves its protocol objects behind at exit, in code unloaded before
# LeakSanitizer can name it; the X11 tests check our code for leaks.
for index in "${!sanitizers[@]}"; do
    [[ ${sanitizers[index]} != ASAN_OPTIONS=* ]] || sanitizers[index]+=:detect_leaks=0
done

# Whether the clipboard holds the text given, which is left in `copied`.
clipboard_holds() {
    copied=$(timeout 5 "${session[@]}" WAYLAND_DISPLAY=wayland-test wl-paste --no-newline 2>/dev/null || true)
    [ "$copied" = "$1" ]
}

run_once() {
    : >"$scratch/program.log"
    (cd "$scratch/work" && exec "${session[@]}" WAYLAND_DISPLAY=wayland-test DISPLAY="$host_display" \
        XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland "${sanitizers[@]}" "$program") >"$scratch/program.log" 2>&1 &
    app=$!
    started "$app"

    expect_message_centred
    expect_one_titled_window message
    keys key Return
    wait_until 20 one_titled_window "main window" || { give_up_try "no main window after Return"; return; }
    # kwin holds the window at its smallest size during the drag; Breeze takes a drag of the
    # frame's corner just outside it
    expect_drags_spring_back 2 2
    expect_kept_size_after_spring_back

    reverse_by_keyboard_and_close
}
# Keys sent through a nested compositor have been seen to be lost: one more try from a fresh start.
run_once || run_once || fail "reversal never gave 'olleH'"
echo "PASS: under KDE the program runs on Wayland with the app id $app_id, the message stands centred, KDE holds the whole title, drags too small end at 245x243 and one to 243x242 after them stays, reversal by keyboard gives olleH, Alt+F4 ends with exit code 0"
