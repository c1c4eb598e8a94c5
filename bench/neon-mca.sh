#!/usr/bin/env bash
# The NEON path's inner loops on paper: llvm-mca's cycles for 64 input bytes of each loop, as
# the arm64 build compiled it, beside a loop that only copies 64 bytes (ld1/st1 of four
# registers), compiled with the same flags. The loops are taken from the build's objects: the
# reversal's loop, the alternation's loop over blocks without a byte from 0x80 on, and the leet
# kernel that the sample table LeetTable.txt runs on (3 distinct rows of classes, 18 classes in
# 2 registers, the 3 pieces longer than 2 bytes in one: writeBlocks<3, 2, true>, whose two
# passes over a run of blocks take 16 input bytes an iteration each, added up); and, apart, the
# alternation's loop over blocks with a byte from 0x80 on and no rare one.
# Each loop is scheduled by three of llvm-mca's models, each standing for processors that have
# none of their own:
#   Cortex-A57 (llvm-mca 14, or a later one where 14 isn't there): the Cortex-A72 of the
#     Raspberry Pi 4; llvm-mca schedules the A72 and the A76 by it.
#   Neoverse N1 (llvm-mca 19 on): the Cortex-A76 of the Raspberry Pi 5, in its server form.
#   Neoverse N2 (llvm-mca 19 on): the Cortex-A710, its successor.
# Debian 12 has llvm-mca 14 alone; Debian 13's package llvm-19 brings llvm-mca-19. Where that
# isn't on the PATH, the Debian 13 system that the test command keeps on a Debian 12 machine
# (scripts/test-release.sh) runs it, with llvm-19 installed there; without either the N1 and N2
# models are left out, with a line that says so.
# Not run by the tests: the figures are a model's, of no machine here.
# Usage: bench/neon-mca.sh [ARM64_BUILD_DIR]
#   (build-arm64 by default; it is built first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-arm64}" && pwd)
cmake --build "$build" --target transform >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

objects="$build/transform/CMakeFiles/transform.dir/paths/neon"
# the copy, compiled by the command that compiled the reversal, with another source and object
cat >"$work/Copy.cpp" <<'CPP'
#include <arm_neon.h>
#include <cstddef>
#include <cstdint>
void copyBlocks(const std::uint8_t* source, std::uint8_t* result, std::size_t size) {
    for (std::size_t index = 0; index + 64 <= size; index += 64) {
        vst1q_u8_x4(result + index, vld1q_u8_x4(source + index));
    }
}
CPP
command=$(python3 - "$build/compile_commands.json" <<'PY'
import json, sys
for entry in json.load(open(sys.argv[1])):
    if entry["file"].endswith("paths/neon/CaseAndOrder.cpp"):
        print(entry["command"])
PY
)
[[ -n "$command" ]] || { echo "no NEON objects in $build: configure it for arm64" >&2; exit 1; }
# the same command with Copy.cpp for the path's source and an object of its own
(cd "$work" && eval "$(echo "$command" | sed "s#-o [^ ]*#-o $work/Copy.o#; s#-c [^ ]*#-c $work/Copy.cpp#")")

disassemble() { aarch64-linux-gnu-objdump -d --no-show-raw-insn -C "$1"; }
disassemble "$work/Copy.o" >"$work/copy.dis"
disassemble "$objects/CaseAndOrder.cpp.o" >"$work/case.dis"
disassemble "$objects/Leet.cpp.o" >"$work/leet.dis"

# loop.py DISASSEMBLY FUNCTION MNEMONIC... : the shortest loop (a backward branch and what lies
# from its target to it) in the function whose name holds FUNCTION that holds every instruction
# named, and none of those named with a leading !, as llvm-mca reads it
cat >"$work/loop.py" <<'PY'
import re, sys
lines = open(sys.argv[1]).read().splitlines()
function, needed = sys.argv[2], sys.argv[3:]
body, inside = [], False
for line in lines:
    header = re.match(r"^[0-9a-f]+ <(.*)>:$", line)
    if header:
        inside = function in header.group(1)
        continue
    instruction = re.match(r"^\s+([0-9a-f]+):\t(\S+)\t?(.*)$", line)
    if inside and instruction:
        body.append((int(instruction.group(1), 16), instruction.group(2), instruction.group(3)))
branches = ("b", "cbz", "cbnz", "tbz", "tbnz")
loops = []
for at, (address, mnemonic, operands) in enumerate(body):
    target = re.search(r"\b([0-9a-f]+) <", operands)
    if target and (mnemonic in branches or mnemonic.startswith("b.")):
        start = int(target.group(1), 16)
        if start <= address:
            loop = [entry for entry in body if start <= entry[0] <= address]
            holds = lambda name: any(entry[1] == name for entry in loop)
            if all(holds(name[1:]) != (name[0] == "!") if name[0] == "!" else holds(name)
                   for name in needed):
                loops.append(loop)
if not loops:
    sys.exit(f"no loop in {function} with {needed}")
print("top:")
for address, mnemonic, operands in min(loops, key=len):
    operands = re.sub(r"\s*//.*$", "", operands)
    operands = re.sub(r"\b[0-9a-f]+ <.*$", "top", operands)
    print(f"\t{mnemonic}\t{operands}")
PY
python3 "$work/loop.py" "$work/copy.dis" "copyBlocks" ld1 st1 >"$work/copy.s"
python3 "$work/loop.py" "$work/case.dis" "transform::neon::reverse(" rev64 st1 >"$work/reverse.s"
python3 "$work/loop.py" "$work/case.dis" "transform::neon::alternateCase(" ld1 st1 eor '!bic' \
    >"$work/alternate.s"
python3 "$work/loop.py" "$work/case.dis" "transform::neon::alternateCase(" ld1 st1 bic \
    >"$work/latin.s"
# the leet kernel's two passes over a run of blocks, each a loop over the run's blocks
leet_kernel="transform::neon::(anonymous namespace)::writeBlocks<3, 2, true>("
python3 "$work/loop.py" "$work/leet.dis" "$leet_kernel" st4 >"$work/leet-pieces.s"
python3 "$work/loop.py" "$work/leet.dis" "$leet_kernel" tbl str '!st4' >"$work/leet-squeezes.s"

# The llvm-mca of each version, as a command, or none.
mca14=() mca19=()
command -v llvm-mca-14 >/dev/null && mca14=(llvm-mca-14)
debian13=/var/cache/letterjig/debian-trixie
if command -v llvm-mca-19 >/dev/null; then
    mca19=(llvm-mca-19)
elif [ -d "$debian13/usr/share/doc" ]; then
    # llvm-mca reads the loop on its standard input and needs nothing mounted
    [ -x "$debian13/usr/bin/llvm-mca-19" ] ||
        flock "$debian13.lock" chroot "$debian13" env -i PATH=/usr/sbin:/usr/bin \
            DEBIAN_FRONTEND=noninteractive apt-get install -y -q=1 --no-install-recommends \
            llvm-19 >/dev/null 2>&1 || { echo "could not install llvm-19 in $debian13" >&2; exit 1; }
    mca19=(chroot "$debian13" /usr/bin/llvm-mca-19)
else
    echo "no llvm-mca 19 (Debian 13's llvm-19): the Neoverse N1 and N2 models are left out"
fi
[[ ${#mca14[@]} -ne 0 ]] || mca14=("${mca19[@]}")
[[ ${#mca14[@]} -ne 0 ]] || { echo "no llvm-mca: install llvm-14 or llvm-19" >&2; exit 1; }
version() { "$@" --version | awk '/LLVM version/ { sub(/\..*/, "", $NF); print $NF; exit }'; }

# The models: the processor llvm-mca is told, the llvm-mca that schedules it, and what it stands
# for.
cpus=(cortex-a57) commands=("${mca14[*]}")
stands=("Cortex-A57 model (llvm-mca $(version "${mca14[@]}")): Cortex-A72 (Raspberry Pi 4)")
if [[ ${#mca19[@]} -ne 0 ]]; then
    n1="Neoverse N1 model (llvm-mca $(version "${mca19[@]}")): Cortex-A76 (Raspberry Pi 5)"
    n2="Neoverse N2 model (llvm-mca $(version "${mca19[@]}")): Cortex-A710"
    cpus+=(neoverse-n1 neoverse-n2) commands+=("${mca19[*]}" "${mca19[*]}") stands+=("$n1" "$n2")
else
    echo "(no llvm-mca 19, so no Neoverse N1 and N2 models: see LLVM_MCA_19 in $0)" >&2
fi

# cycles COMMAND CPU FILE: cycles an iteration in the steady state, from 1000 iterations
cycles() {
    local -a mca
    read -ra mca <<<"$1"
    "${mca[@]}" -mtriple=aarch64-linux-gnu -mcpu="$2" -iterations=1000 - <"$3" |
        awk '/^Total Cycles:/ { printf "%.2f", $3 / 1000 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "Cycles for 64 input bytes (and times the copy), by model:"
for index in "${!cpus[@]}"; do
    cpu=${cpus[index]} mca=${commands[index]}
    copy=$(cycles "$mca" "$cpu" "$work/copy.s")
    reverse=$(cycles "$mca" "$cpu" "$work/reverse.s")
    alternate=$(cycles "$mca" "$cpu" "$work/alternate.s")
    # each pass takes 16 input bytes an iteration
    leet=$(awk -v p="$(cycles "$mca" "$cpu" "$work/leet-pieces.s")" \
        -v s="$(cycles "$mca" "$cpu" "$work/leet-squeezes.s")" 'BEGIN { printf "%.2f", 4 * (p + s) }')
    latin=$(cycles "$mca" "$cpu" "$work/latin.s")
    echo "${stands[index]}"
    printf '  %-40s %8s\n' "copy (ld1/st1 of 4 registers)" "$copy"
    printf '  %-40s %8s  %sx\n' "ReverseText" "$reverse" "$(ratio "$reverse" "$copy")"
    printf '  %-40s %8s  %sx\n' "AlternateCase, blocks below 0x80" "$alternate" \
        "$(ratio "$alternate" "$copy")"
    printf '  %-40s %8s  %sx\n' "AlternateCase, blocks with Latin letters" "$latin" \
        "$(ratio "$latin" "$copy")"
    printf '  %-40s %8s  %sx\n' "LeetText, LeetTable.txt" "$leet" "$(ratio "$leet" "$copy")"
done
