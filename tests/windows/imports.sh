#!/usr/bin/env bash
# The executable is linked statically: it imports from Windows' own DLLs alone. Its header
# names the oldest Windows it starts on, Vista (6.0), and none of its imports is newer: an
# older Windows then refuses it plainly instead of failing on a missing entry point. It has
# ASLR and DEP, and carries the stack protector's runtime inside (it imports no DLL of it).
# Usage: imports.sh Letterjig.exe
set -euo pipefail
headers=$(i686-w64-mingw32-objdump -p "$1")
imports=$(awk '/DLL Name:/ {print toupper($3)}' <<<"$headers" | sort -u)
echo "imports: $(echo $imports)"
for dll in $imports; do
    case $dll in
    # ADVAPI32: the stack protector's random guard (CryptGenRandom, since Windows 2000);
    # OLEACC, OLEAUT32 and OLE32: what screen readers are told of the radio buttons, and the
    # GUI thread's apartment that hands it out
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | MSVCRT.DLL | ADVAPI32.DLL | OLEACC.DLL | OLEAUT32.DLL | \
        OLE32.DLL) ;;
    *) echo "FAIL: imports $dll, which Windows doesn't bring"; exit 1 ;;
    esac
done

field() { awk -v name="$1" '$1 == name { print $2 }' <<<"$headers"; }
for flag in DYNAMIC_BASE NX_COMPAT; do
    grep -qx "[[:space:]]*$flag" <<<"$headers" ||
        { echo "FAIL: the header lacks $flag"; exit 1; }
done
# the message with which the stack protector ends a program whose stack was overwritten
grep -qa 'stack smashing detected' "$1" || { echo "FAIL: no stack protector inside"; exit 1; }
for kind in OSystem Subsystem; do
    version="$(field "Major${kind}Version").$(field "Minor${kind}Version")"
    [ "$version" = 6.0 ] || { echo "FAIL: the header names $kind version $version, not 6.0"; exit 1; }
done

# The functions after XP that a mingw-w64 program's runtime is known to reach, with the Windows
# that brought each: 6.0 Vista, 6.1 Windows 7, 6.2 Windows 8, 10.0 Windows 10.
functions=$(awk '/DLL Name:/ { inside = 1; next } inside && NF >= 3 && $1 ~ /^[0-9a-f]+$/ { print $NF }' <<<"$headers")
newest=5.1
while read -r name since; do
    if grep -qxF "$name" <<<"$functions"; then
        echo "imports $name, of Windows $since"
        [ "$since" = 6.0 ] || { echo "FAIL: $name needs Windows $since, newer than the header's 6.0"; exit 1; }
        newest=6.0
    fi
done <<'TABLE'
GetTickCount64 6.0
InitializeConditionVariable 6.0
SleepConditionVariableCS 6.0
SleepConditionVariableSRW 6.0
WakeConditionVariable 6.0
WakeAllConditionVariable 6.0
InitializeSRWLock 6.0
AcquireSRWLockExclusive 6.0
AcquireSRWLockShared 6.0
ReleaseSRWLockExclusive 6.0
ReleaseSRWLockShared 6.0
InitOnceExecuteOnce 6.0
InitOnceBeginInitialize 6.0
InitOnceComplete 6.0
FlsAlloc 6.0
FlsGetValue 6.0
FlsSetValue 6.0
FlsFree 6.0
GetFileInformationByHandleEx 6.0
GetFinalPathNameByHandleW 6.0
CreateSymbolicLinkW 6.0
LCIDToLocaleName 6.0
LocaleNameToLCID 6.0
GetLocaleInfoEx 6.0
CompareStringEx 6.0
TryAcquireSRWLockExclusive 6.1
TryAcquireSRWLockShared 6.1
GetActiveProcessorCount 6.1
GetThreadGroupAffinity 6.1
SetThreadGroupAffinity 6.1
GetSystemTimePreciseAsFileTime 6.2
CreateFile2 6.2
WaitOnAddress 6.2
WakeByAddressSingle 6.2
WakeByAddressAll 6.2
SetThreadDescription 10.0
GetThreadDescription 10.0
TABLE
[ "$newest" = 6.0 ] || echo "note: no import needs Vista; the header could name an older Windows"
echo "PASS: only Windows' own DLLs, nothing newer than the Windows the header names (6.0)," \
    "ASLR, DEP and a stack protector"
