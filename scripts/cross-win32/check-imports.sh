#!/usr/bin/env bash
# Checks what a 32-bit DLL needs of Windows, as `objdump -p` lists it, against the list of
# functions it may import (ORVALINK-x86.imports): every import by name and on the list, from
# a DLL the list names (in any letter case, as Windows compares DLL names); no delay-loaded
# imports, which the list would not see; no thread-local storage directory, which Windows
# before Vista does not set up for a library loaded at run time; and a header that asks for
# Windows 4.0 (95 and NT 4.0, whose KERNEL32 and USER32 have every function on the list), no
# later version, so that Windows 98 (4.10) loads it.
# usage: check-imports.sh <list of allowed imports> <listing of objdump -p> [name of the DLL]
# Exit 0 when the DLL needs nothing beyond the list; 1 with what it needs beyond it otherwise.
set -euo pipefail
allowed=$1
listing=$2
dll=${3:-$listing}
wanted_version=4.0

problems=()

# "KERNEL32.dll CloseHandle" -> "kernel32.dll CloseHandle"
lowered() { awk 'NF { print tolower($1), $2 }'; }
allowed_imports=$(grep -v '^[[:space:]]*#' "$allowed" | lowered | sort -u)
allowed_dlls=$(printf '%s\n' "$allowed_imports" | awk 'NF { print $1 }' | sort -u)

# The import tables run from their title to the next line that does not start with blank
# space. A row of the directory (" 0000c014	0000c078 ...") starts a DLL's part,
# "	DLL Name: KERNEL32.dll" names it; then "	c100	  136  CloseHandle" is an import by
# name, "	80000005	    5  <none>" one by ordinal.
imports=$(awk '
    /^The Import Tables/ { tables = 1; seen = 1; next }
    tables && /^[^ \t]/ { tables = 0 }
    tables && /^ / { dll = ""; next }
    tables && /DLL Name:/ { dll = $3; next }
    tables && dll != "" && /^\t[0-9a-fA-F]+\t/ && $2 ~ /^[0-9]+$/ {
        if (NF < 3 || $3 == "<none>") print dll, "#" $2; else print dll, $3
    }
    END { if (!seen) print "-" }
' "$listing")
if [ "$imports" = "-" ]; then
    problems+=("the listing shows no import table")
    imports=""
fi
while read -r name function; do
    [ -n "$name" ] || continue
    lower=$(printf '%s' "$name" | tr '[:upper:]' '[:lower:]')
    if ! grep -qxF "$lower" <<<"$allowed_dlls"; then
        problems+=("$name $function: $name is not a DLL the list allows")
    elif [[ "$function" == "#"* ]]; then
        problems+=("$name $function: imported by ordinal ${function#\#}, not by name")
    elif ! grep -qxF "$lower $function" <<<"$allowed_imports"; then
        problems+=("$name $function: not on the list of $(basename "$allowed")")
    fi
done <<<"$imports"

# "Entry 9 00000000 00000000 Thread Storage Directory [.tls]": address and size.
directory() {
    awk -v entry="$1" '$1 == "Entry" && $2 == entry { print $3, $4; exit }' "$listing"
}
for entry in "9 thread-local storage directory" "d delay import directory"; do
    found=$(directory "${entry%% *}")
    if [ -z "$found" ]; then
        problems+=("the listing shows no data directory entry ${entry%% *}")
    elif [[ ! "$found" =~ ^0+\ 0+$ ]]; then
        problems+=("the DLL has a ${entry#* } ($found)")
    fi
done

field() { awk -v name="$1" '$1 == name { print $2; exit }' "$listing"; }
for kind in "OSystem OS" "Subsystem subsystem"; do
    field_name=${kind%% *}
    version="$(field "Major${field_name}Version").$(field "Minor${field_name}Version")"
    if [ "$version" != "$wanted_version" ]; then
        problems+=("the header's ${kind#* } version (Major${field_name}Version.Minor${field_name}Version) is '$version', not $wanted_version")
    fi
done

if [ "${#problems[@]}" -ne 0 ]; then
    echo "check-imports: $dll: FAILED"
    printf '  %s\n' "${problems[@]}"
    exit 1
fi
echo "check-imports: $dll imports only functions of $(basename "$allowed") and asks for Windows $wanted_version"
