#!/usr/bin/env bash
# scripts/cross-win32/check-imports.sh against listings of the 32-bit ORVALINK.dll's header
# and import tables: the real one passes; each way the DLL could come to need more of
# Windows than Windows 98 has fails it.
# usage: win32_import_check_test.sh <check-imports.sh> <list of allowed imports> <objdump -p listing>
set -uo pipefail
checker=$1
allowed=$2
listing=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# expected status, text the output must hold, why, then a sed script that turns the listing
# into the case's
check() {
    local status=$1 holds=$2 why=$3 edit=$4
    sed "$edit" "$listing" >"$work/listing"
    local output code
    output=$(bash "$checker" "$allowed" "$work/listing" ORVALINK.dll 2>&1)
    code=$?
    if [ "$code" -ne "$status" ] || [[ "$output" != *"$holds"* ]]; then
        echo "FAIL: $why: status $code (expected $status), output:"
        echo "$output"
        failures=$((failures + 1))
    fi
}

tab=$'\t'
check 0 "imports only functions of ORVALINK-x86.imports and asks for Windows 4.0" "the DLL as linked" ''
check 0 "imports only functions" "a DLL name in other letters" 's/DLL Name: KERNEL32.dll/DLL Name: kernel32.DLL/'
check 1 "KERNEL32.dll GetTickCount64: not on the list" "a function of Windows Vista" \
    "/  CloseHandle\$/a\\${tab}c10e${tab}  785  GetTickCount64"
check 1 "KERNEL32.dll TryEnterCriticalSection: not on the list" "a function of Windows NT only" \
    "/  Sleep\$/a\\${tab}c10e${tab} 1429  TryEnterCriticalSection"
check 1 "msvcrt.dll _initterm_e: not on the list" "a function of a later C runtime" \
    "/  strlen\$/a\\${tab}c1d2${tab}  341  _initterm_e"
check 1 "msvcrt.dll Sleep: not on the list" "a listed function from another DLL" \
    "/  memset\$/a\\${tab}c1d2${tab} 1386  Sleep"
check 1 "libwinpthread-1.dll SendMessageTimeoutA: libwinpthread-1.dll is not a DLL the list allows" \
    "a thread library's DLL" 's/DLL Name: USER32.dll/DLL Name: libwinpthread-1.dll/'
check 1 "api-ms-win-crt-runtime-l1-1-0.dll free: api-ms-win-crt-runtime-l1-1-0.dll is not a DLL" \
    "a DLL of a later runtime" 's/DLL Name: msvcrt.dll/DLL Name: api-ms-win-crt-runtime-l1-1-0.dll/'
check 1 "USER32.dll #280: imported by ordinal 280, not by name" "an import by ordinal" \
    "s/^${tab}c1dc${tab}  280  FindWindowExA\$/${tab}80000118${tab}  280  <none>/"
check 1 "OS version (MajorOSystemVersion.MinorOSystemVersion) is '6.0', not 4.0" "a header that asks for Windows Vista" \
    "s/^MajorOSystemVersion${tab}4\$/MajorOSystemVersion${tab}6/"
check 1 "subsystem version (MajorSubsystemVersion.MinorSubsystemVersion) is '5.1', not 4.0" "a header that asks for Windows XP" \
    "s/^MajorSubsystemVersion${tab}4\$/MajorSubsystemVersion${tab}5/; s/^MinorSubsystemVersion${tab}0\$/MinorSubsystemVersion${tab}1/"
check 1 "the DLL has a thread-local storage directory (0003234c 00000018)" "a thread-local storage directory" \
    's/^Entry 9 00000000 00000000/Entry 9 0003234c 00000018/'
check 1 "the DLL has a delay import directory" "delay-loaded imports" \
    's/^Entry d 00000000 00000000/Entry d 0000c300 00000040/'
check 1 "the listing shows no import table" "no import table" '/^The Import Tables/,$d'
exit $((failures > 0))
