#!/usr/bin/env bash
# scripts/cross-win32/check-exports.sh against listings of the 32-bit ORVALINK.dll's export
# table: the real one passes; each way a table can go wrong fails it.
# usage: win32_export_check_test.sh <check-exports.sh> <ORVALINK.def> <objdump -p listing>
set -uo pipefail
checker=$1
def=$2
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
    output=$(bash "$checker" "$def" "$work/listing" 31 ORVALINK.dll 2>&1)
    code=$?
    if [ "$code" -ne "$status" ] || [[ "$output" != *"$holds"* ]]; then
        echo "FAIL: $why: status $code (expected $status), output:"
        echo "$output"
        failures=$((failures + 1))
    fi
}

check 0 "exactly the 31 plain names" "the table as linked" ''
check 1 "'get_alt@0' (ordinal 3) is not a plain name" "a decorated name" 's/\] get_alt$/] get_alt@0/'
check 1 "> 3 _get_alt@0" "a decorated name added beside the plain one" \
    '/\] get_alt$/a\	[   2] _get_alt@0'
check 1 "> 32 _ZN2zr11LiveWeather7get_altEv" "an extra name" \
    '/\] upd_wind3$/a\	[  31] _ZN2zr11LiveWeather7get_altEv'
check 1 "< 27 upd_visib" "a missing name" '/\] upd_visib$/d'
check 1 "> 5 get_curr_lon" "two names at each other's ordinals" \
    's/\] get_curr_lat$/] X/; s/\] get_curr_lon$/] get_curr_lat/; s/\] X$/] get_curr_lon/'
check 1 "the export address table holds 32 entries" "an export by ordinal only" \
    's/^\(\tExport Address Table \t\t\)0000001f$/\100000020/'
check 1 "the listing shows no export address table" "no export table" '/^There is an export table/,$d'
exit $((failures > 0))
