#!/usr/bin/env bash
# The menu start, installed into a fresh root: started with `gio launch` from its menu entry,
# as a desktop's menu starts it, in a home folder without a table, the program opens its window
# with no message, works in ~/.config/letterjig/, where the sample table now is in UTF-8, and
# gives the sample's leet. A table already in that folder (here under XDG_CONFIG_HOME) is used
# and never touched. The entry's action "Edit the leet table" opens the table with xdg-open.
# Usage: menu_start.sh BUILD_DIR
source "$(dirname "$0")/desktop.sh"
build=$(realpath "$1")

scratch=$(mktemp -d)
trap 'kill "${pid:-}" "$window_manager" 2>/dev/null || true; rm -rf "$scratch"' EXIT
root=$scratch/root
cmake --install "$build" --prefix "$root/usr" >/dev/null || fail "cmake --install"
entry=$root/usr/share/applications/org.orlvane.Letterjig.desktop
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"

# Waits up to ten seconds for the primary selection to hold the text.
wait_for_selection() {
    for _ in $(seq 100); do
        [ "$(xclip -selection primary -o 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    echo "the primary selection holds '$(xclip -selection primary -o 2>/dev/null)', not '$1'"
    return 1
}

# Starts the entry with the environment given, checks that the main window comes first, in the
# folder given, gives the leet of a text as expected, and closes it.
start_from_the_menu() {
    local folder=$1 text=$2 expected=$3
    shift 3
    env -u XDG_CONFIG_HOME "$@" gio launch "$entry" || fail "gio launch"
    main=$(wait_for_new_window) || fail "no window"
    eval "$(xdotool getwindowgeometry --shell "$main")"
    [ "$WIDTH" -eq 237 ] && [ "$HEIGHT" -eq 217 ] ||
        fail "the first window is ${WIDTH}x$HEIGHT, not the main window: a message came"
    pid=$(xdotool getwindowpid "$main")
    [ "$(readlink "/proc/$pid/cwd")" = "$folder" ] ||
        fail "the program works in $(readlink "/proc/$pid/cwd"), not in $folder"
    xdotool windowactivate --sync "$main"
    click "$main" 100 10
    xdotool key ctrl+a type "$text"
    # Tab from the output reaches the first kind; Space chooses it, Down three times leet
    click "$main" 60 202
    xdotool key Tab space Down Down Down
    click "$main" 196 104
    click "$main" 60 202
    wait_for_selection "$expected" || fail "leet in $folder"
    wmctrl -c "$title"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end after its window was closed"
    pid=
}

# --- a home folder without a table
home=$scratch/home
mkdir -m 700 "$home"
start_from_the_menu "$home/.config/letterjig" apple "4|°|°|_3" HOME="$home"
iconv -f WINDOWS-1252 -t UTF-8 "$root/usr/share/doc/letterjig/LeetTable.txt" | tr -d '\r' |
    cmp - "$home/.config/letterjig/LeetTable.txt" ||
    fail "the user's table is not the sample in UTF-8"
[ "$(ls -A "$home/.config/letterjig")" = LeetTable.txt ] ||
    fail "the folder holds $(ls -A "$home/.config/letterjig")"
echo "home without a table: the window came with leet, and $(find "$home" -type f) is the sample"

# --- a table of the user's own, in XDG_CONFIG_HOME
own=$scratch/configuration/letterjig
mkdir -p "$own"
printf 'a A @\n' >"$own/LeetTable.txt"
touch -d 2020-01-01 "$own/LeetTable.txt"
before=$(stat -c '%s %Y %i' "$own/LeetTable.txt")
start_from_the_menu "$own" banana "b@n@n@" HOME="$home" XDG_CONFIG_HOME="$scratch/configuration"
[ "$(stat -c '%s %Y %i' "$own/LeetTable.txt")" = "$before" ] || fail "the user's table was touched"
[ "$(ls -A "$own")" = LeetTable.txt ] || fail "the folder holds $(ls -A "$own")"

# --- the action opens the table, which a first start makes, with xdg-open
mkdir -m 700 "$scratch/home2" "$scratch/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/opened"\n' "$scratch" >"$scratch/bin/xdg-open"
chmod +x "$scratch/bin/xdg-open"
action=$(sed -n '/^\[Desktop Action edit-table\]/,/^\[/ s/^Exec=//p' "$entry")
[ -n "$action" ] || fail "no action edit-table"
grep -qx 'Name=Edit the leet table' "$entry" || fail "the action's name"
env -u XDG_CONFIG_HOME HOME="$scratch/home2" PATH="$scratch/bin:$PATH" sh -c "$action" ||
    fail "the action"
[ "$(cat "$scratch/opened")" = "$scratch/home2/.config/letterjig/LeetTable.txt" ] ||
    fail "xdg-open was given '$(cat "$scratch/opened")'"
cmp -s "$root/usr/share/letterjig/LeetTable.txt" "$scratch/home2/.config/letterjig/LeetTable.txt" ||
    fail "the action's first start gave no sample table"
echo "PASS: the menu start works in the user's folder with the sample, keeps a table there, and edits it"
