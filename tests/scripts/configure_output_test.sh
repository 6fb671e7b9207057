#!/usr/bin/env bash
# scripts/test.sh, scripts/start.sh and .ci/run show all that CMake's configure says, so that a
# configure that fails (in CI above all) shows why. Each runs in a copy of its place in the
# tree, with a cmake on the PATH whose configure fails after a status line on standard output
# and an error on standard error (as CMake's own does), and the steps around it stubbed out.
# usage: configure_output_test.sh <source root>
set -uo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"

cat >"$work/bin/cmake" <<'STUB'
#!/bin/sh
for arg in "$@"; do
    if [ "$arg" = "-S" ]; then
        echo "-- Could NOT find Stubbed (missing: STUBBED_LIBRARY)"
        echo "CMake Error at CMakeLists.txt:1 (find_package): Stubbed is required" >&2
        exit 1
    fi
done
exit 0
STUB
printf '#!/bin/sh\nexit 0\n' >"$work/bin/ctest"
chmod +x "$work/bin/cmake" "$work/bin/ctest"

# A tree holding the script under test at its place and stubs for the given scripts.
tree() {
    local name=$1 script=$2
    shift 2
    mkdir -p "$work/$name/scripts" "$work/$name/.ci"
    cp "$root/$script" "$work/$name/$script"
    for stub in "$@"; do
        printf '#!/bin/sh\nexit 0\n' >"$work/$name/$stub"
    done
}

failures=0
check() {
    local name=$1 script=$2 output code
    output=$(PATH="$work/bin:$PATH" bash "$work/$name/$script" 2>&1 </dev/null)
    code=$?
    if [ "$code" -eq 0 ]; then
        echo "FAIL: $script went on after a failed configure:"
        echo "$output"
        failures=$((failures + 1))
    elif [[ "$output" != *"Could NOT find Stubbed"* ]] || [[ "$output" != *"Stubbed is required"* ]]; then
        echo "FAIL: $script hid part of what the failed configure said:"
        echo "$output"
        failures=$((failures + 1))
    fi
}

tree test scripts/test.sh scripts/setup-machine.sh
check test scripts/test.sh
tree start scripts/start.sh scripts/setup-machine.sh
check start scripts/start.sh
tree ci .ci/run scripts/test.sh scripts/test-locales.sh scripts/cross-win32.sh
check ci .ci/run
exit $((failures > 0))
