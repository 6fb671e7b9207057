#!/usr/bin/env bash
# Checks a DLL's export table, as `objdump -p` lists it, against the .def file it was linked
# with: every name of the .def at its ordinal, each a plain name (no @N of a decorated
# __stdcall name), and nothing else, neither by name nor by ordinal alone.
# usage: check-exports.sh <file.def> <listing of objdump -p> <number of exports> [name of the DLL]
# Exit 0 when the table is exactly the .def's, which names that many; 1 with the differences
# otherwise.
set -euo pipefail
def=$1
listing=$2
wanted=$3
dll=${4:-$listing}

# "    get_alt         @3" -> "3 get_alt"
expected=$(awk '$1 !~ /^(LIBRARY|EXPORTS)$/ && $2 ~ /^@[0-9]+$/ { print substr($2, 2), $1 }' "$def" | sort -n)
count=$(printf '%s\n' "$expected" | grep -c . || true)

# The name table lists "[   2] get_alt": the ordinal less the ordinal base. The export address
# table's size, under "Number in:", counts every export, named or not.
found=$(awk '
    /^Ordinal Base/ { base = $NF }
    /^\[Ordinal\/Name Pointer\] Table/ { names = 1; next }
    names && !/^[ \t]*\[/ { names = 0 }
    names { line = $0; sub(/^[ \t]*\[ */, "", line); split(line, part, "] "); print part[1] + base, part[2] }
' "$listing" | sort -n)
addresses=$(awk '/^Number in:/ { counts = 1; next } counts && /Export Address Table/ { print $NF; exit }' "$listing")

problems=()
if [ "$count" -ne "$wanted" ]; then
    problems+=("the .def $def names $count exports, not $wanted")
fi
while read -r ordinal name; do
    [ -n "$name" ] || continue
    if [[ ! "$name" =~ ^[A-Za-z_][A-Za-z0-9_]*$ ]]; then
        problems+=("export '$name' (ordinal $ordinal) is not a plain name")
    fi
done <<<"$found"
if [ "$found" != "$expected" ]; then
    problems+=("the named exports differ from the .def's (< .def, > DLL):")
    while IFS= read -r line; do problems+=("  $line"); done < <(diff <(printf '%s\n' "$expected") \
        <(printf '%s\n' "$found") | grep '^[<>]' || true)
fi
if [[ ! "$addresses" =~ ^[0-9a-fA-F]+$ ]]; then
    problems+=("the listing shows no export address table")
elif [ "$((16#$addresses))" -ne "$count" ]; then
    problems+=("the export address table holds $((16#$addresses)) entries, the .def $count")
fi

if [ "${#problems[@]}" -ne 0 ]; then
    echo "check-exports: $dll: FAILED"
    printf '  %s\n' "${problems[@]}"
    exit 1
fi
echo "check-exports: $dll exports exactly the $count plain names of $(basename "$def") at their ordinals"
