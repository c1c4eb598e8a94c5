#!/usr/bin/env bash
# Start-up of the program beside a bare program that shows the same controls: the time from
# the process's start to its window shown, and the peak memory (/usr/bin/time), several runs
# each, taken in turn; prints the medians and their ratio.
# Usage: bench/startup.sh RUNS TITLE COMMAND... -- BARE_TITLE BARE_COMMAND...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/desktop.sh"
runs=$1
title=$2
shift 2
ours=()
while [ "$1" != "--" ]; do ours+=("$1"); shift; done
shift
bare_title=$1
shift
bare=("$@")
scratch=$(mktemp -d)
cd "$root"  # where the sample table lies, so that no message stops the start

# Prints milliseconds to the window shown and the peak resident memory in KiB.
measure() {
    local title=$1
    shift
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$scratch/memory" "$@" &
    local pid=$!
    until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do sleep 0.002; done
    end=$(date +%s%N)
    sleep 0.2
    wmctrl -c "$title"
    wait "$pid"
    echo "$(((end - start) / 1000)) $(cat "$scratch/memory")"
}

median() { sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }

: >"$scratch/ours"
: >"$scratch/bare"
for _ in $(seq "$runs"); do
    measure "$title" "${ours[@]}" >>"$scratch/ours"
    measure "$bare_title" "${bare[@]}" >>"$scratch/bare"
done
ours_time=$(cut -d' ' -f1 "$scratch/ours" | median)
bare_time=$(cut -d' ' -f1 "$scratch/bare" | median)
ours_memory=$(cut -d' ' -f2 "$scratch/ours" | median)
bare_memory=$(cut -d' ' -f2 "$scratch/bare" | median)
spread() { cut -d' ' -f"$2" "$1" | sort -n | sed -n '1p;$p' | paste -sd- -; }
awk -v ot="$ours_time" -v bt="$bare_time" -v om="$ours_memory" -v bm="$bare_memory" \
    -v os="$(spread "$scratch/ours" 1)" -v bs="$(spread "$scratch/bare" 1)" -v runs="$runs" \
    -v name="$(basename "${ours[-1]}")" 'BEGIN {
    printf "Start-up of %s, median of %d runs each (target: within 1.2 times the bare program)\n", name, runs
    printf "%-30s %8.1f ms  bare %8.1f ms  ratio %5.2f  (runs %s / %s us)  %s\n", "window shown after", ot / 1000, bt / 1000, ot / bt, os, bs, (ot / bt <= 1.2 ? "met" : "MISSED")
    printf "%-30s %8.1f MiB bare %8.1f MiB ratio %5.2f  %s\n", "peak memory", om / 1024, bm / 1024, om / bm, (om / bm <= 1.2 ? "met" : "MISSED")
}'
rm -rf "$scratch"
