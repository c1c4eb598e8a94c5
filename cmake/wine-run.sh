#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix, made on first use, with Wine's own
# talk silenced. The wine server is the 64-bit one where it is installed: 32-bit programs run
# the same with it, and on a machine that emulates 32-bit code it saves that work. The program
# "wineserver" is that server itself, for the prefix: `wine-run.sh PREFIX wineserver -k` ends
# the prefix's session.
# Usage: wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=-all
# Where the machine emulates 32-bit code, qemu keeps the whole 32-bit address space for the
# program; otherwise its own mappings can take the page that Wine must map at a fixed address
# (the shared user data), and Wine stops with "failed to map the shared user data". A native
# start doesn't read it.
export QEMU_RESERVED_VA=0xfffe0000
[ -x /usr/lib/wine/wineserver64 ] && export WINESERVER=/usr/lib/wine/wineserver64
if [ "${1:-}" = wineserver ]; then
    shift
    exec "${WINESERVER:-wineserver}" "$@"
fi
exec wine "$@"
