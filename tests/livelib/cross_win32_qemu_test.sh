#!/usr/bin/env bash
# When scripts/cross-win32.sh registers qemu for 32-bit x86 programs: only when its probe,
# a minimal 32-bit program, is refused by the kernel, and only when the run may register
# (--ci, --register-qemu); a Wine that fails for another reason is never a cause. The
# decision runs on the script's own functions with the probe's answer, Wine and the
# registration faked, so nothing on the machine changes; the probe itself runs for real.
# usage: cross_win32_qemu_test.sh <scripts/cross-win32.sh>
# shellcheck disable=SC2317  # the fakes below are called by the script's functions
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $1"
    failures=$((failures + 1))
}

# decide <probe's answer> <Wine's status> <registration's status> [options]: what the
# script's 32-bit step prints; "REGISTERED" marks a registration, "GO ON" a step that let the
# run go on.
decide() {
    fake_probe=$1 fake_wine=$2 fake_registration=$3
    shift 3
    (
        # shellcheck source=/dev/null
        source "$script"
        probe_32bit() { echo "$fake_probe"; }
        runs_32bit() { return "$fake_wine"; }
        emulate_32bit() {
            echo "REGISTERED"
            return "$fake_registration"
        }
        parse_options "$@"
        ensure_32bit
        echo "GO ON"
    ) </dev/null 2>&1
}

# expected status, text the output must hold, text it must not hold, why, then decide's
# arguments
check() {
    local status=$1 holds=$2 lacks=$3 why=$4
    shift 4
    local output code
    output=$(decide "$@")
    code=$?
    if [ "$code" -ne "$status" ] || [[ "$output" != *"$holds"* ]] || [[ "$output" == *"$lacks"* ]]; then
        fail "$why: status $code (expected $status), output:"
        echo "$output"
    fi
}

check 0 "GO ON" "REGISTERED" "the kernel runs the probe: nothing to register" runs 0 0
check 0 "GO ON" "REGISTERED" "the kernel runs the probe, in CI too" runs 0 0 --ci
check 1 "FAILED: 32-bit Wine does not run here" "REGISTERED" \
    "the kernel runs the probe but Wine fails: CI fails without registering" runs 1 0 --ci
check 0 "SKIP: cross-win32 (run by hand): 32-bit Wine does not run here" "REGISTERED" \
    "the kernel runs the probe but Wine fails: by hand, a SKIP without registering" runs 1 0 --register-qemu
check 0 "SKIP: cross-win32 (run by hand): this kernel does not run 32-bit x86 programs, which 32-bit Wine is; --register-qemu registers" \
    "REGISTERED" "the kernel refuses the probe: by hand, no registration unless asked" refused 0 0
check 0 "REGISTERED" "SKIP" "the kernel refuses the probe: registered when asked" refused 0 0 --register-qemu
check 0 "REGISTERED" "FAILED" "the kernel refuses the probe: registered in CI" refused 0 0 --ci
check 1 "FAILED: qemu-i386 cannot be registered" "GO ON" \
    "the kernel refuses the probe and registering fails: CI fails" refused 0 1 --ci
check 1 "cannot tell whether this kernel runs 32-bit x86 programs (status 126: Permission denied)" "REGISTERED" \
    "the probe could not run: nothing registered on a guess" "status 126: Permission denied" 1 0 --ci

# probe_32bit running what write_probe writes: an answer of "runs", "refused" or neither.
probe_with() {
    fake_program=$1
    (
        # shellcheck source=/dev/null
        source "$script"
        write_probe() { cat "$fake_program"; }
        probe_32bit
    )
}
(
    # shellcheck source=/dev/null
    source "$script"
    write_probe >"$work/probe"
)
printf '#!/bin/sh\nexit 42\n' >"$work/exits-42"
printf '#!/bin/sh\nexit 3\n' >"$work/exits-3"
# The probe for a processor no kernel knows: the machine field (bytes 19 and 20) changed.
{ head -c 18 "$work/probe"; printf '\x34\x12'; tail -c +21 "$work/probe"; } >"$work/unknown-machine"
for case in "exits-42 runs" "exits-3 status 3" "unknown-machine refused"; do
    answer=$(probe_with "$work/${case%% *}")
    [ "$answer" = "${case#* }" ] || fail "a probe that is ${case%% *}: '$answer', not '${case#* }'"
done

# The real probe is a program this machine runs or refuses for its format, and it ends with
# status 42 where it runs: on qemu itself when that is installed.
answer=$(probe_with "$work/probe")
[[ "$answer" == runs || "$answer" == refused ]] || fail "the probe: '$answer', neither runs nor refused"
if [ -x /usr/bin/qemu-i386-static ]; then
    chmod +x "$work/probe"
    /usr/bin/qemu-i386-static "$work/probe"
    code=$?
    [ "$code" -eq 42 ] || fail "the probe on qemu-i386: status $code, not 42"
fi
exit $((failures > 0))
