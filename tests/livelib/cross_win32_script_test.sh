#!/usr/bin/env bash
# scripts/cross-win32.sh on a machine where its tools cannot be installed: CI's run (--ci)
# fails, a run by hand skips and says so. The script runs with a PATH of stubs: no cross
# compiler, no xvfb-run, and apt-get and sudo that fail, so nothing is installed.
# usage: cross_win32_script_test.sh <scripts/cross-win32.sh>
set -uo pipefail
script=$1
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
for tool in bash dirname realpath id; do
    ln -s "$(command -v "$tool")" "$stubs/$tool"
done
for tool in apt-get sudo; do
    printf '#!%s\nexit 100\n' "$(command -v sh)" >"$stubs/$tool"
    chmod +x "$stubs/$tool"
done

failures=0
# expected status, text the output must hold, text it must not hold, then the script's arguments
check() {
    local status=$1 holds=$2 lacks=$3
    shift 3
    local output code
    output=$(PATH="$stubs" "$stubs/bash" "$script" "$@" </dev/null 2>&1)
    code=$?
    if [ "$code" -ne "$status" ] || [[ "$output" != *"$holds"* ]] || [[ "$output" == *"$lacks"* ]]; then
        echo "FAIL: cross-win32.sh $*: status $code (expected $status), output:"
        echo "$output"
        failures=$((failures + 1))
    fi
    if [ -e "$stubs/build" ]; then
        echo "FAIL: cross-win32.sh $*: made its build folder without the tools"
        failures=$((failures + 1))
    fi
}

check 1 "FAILED" "SKIP" --ci "$stubs/build"
check 0 "SKIP: cross-win32 (run by hand)" "FAILED" "$stubs/build"
check 0 "SKIP: cross-win32 (run by hand)" "FAILED"
exit $((failures > 0))
