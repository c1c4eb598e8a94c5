#!/usr/bin/env bash
# The executable is linked statically: it imports from Windows' own DLLs alone.
# Usage: imports.sh Letterjig.exe
set -euo pipefail
imports=$(i686-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ {print toupper($3)}' | sort -u)
echo "imports: $(echo $imports)"
for dll in $imports; do
    case $dll in
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | MSVCRT.DLL) ;;
    *) echo "FAIL: imports $dll, which Windows doesn't bring"; exit 1 ;;
    esac
done
echo "PASS: only Windows' own DLLs"
