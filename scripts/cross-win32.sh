#!/usr/bin/env bash
# Builds the live-weather library, simstand and the end-to-end driver for Win32 with the
# mingw-w64 cross compiler, then runs the driver under Wine on a virtual display: the
# Win32 library against the Win32 stand-in, through a real window, registered message,
# global atom and named mapping.
#
# usage: scripts/cross-win32.sh [--ci] [build folder]     (default: $TMPDIR/zirrak-win32)
#   --ci   the run is CI's (.ci/run): tools that cannot be installed fail the run, and the
#          build treats warnings as errors.
# Exit 0 when the test passed; 1 when it failed or, under --ci, when the tools are missing.
# A run by hand without the tools exits 0 with a SKIP line.
set -euo pipefail

ci=false
if [ "${1:-}" = "--ci" ]; then
    ci=true
    shift
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-${TMPDIR:-/tmp}/zirrak-win32}")
packages=(g++-mingw-w64-x86-64-posix wine64 xvfb)
wine=/usr/lib/wine/wine64           # the wine64 package keeps its loader off PATH
wineserver=/usr/lib/wine/wineserver

have_tools() {
    command -v x86_64-w64-mingw32-g++-posix >/dev/null && [ -x "$wine" ] && command -v xvfb-run >/dev/null
}

install_tools() {
    local sudo=""
    [ "$(id -u)" = 0 ] || sudo="sudo"
    $sudo apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${packages[@]}" >/dev/null
}

if ! have_tools; then
    echo "cross-win32: installing ${packages[*]}"
    if ! install_tools </dev/null || ! have_tools; then
        if $ci; then
            echo "cross-win32: FAILED: the packages ${packages[*]} cannot be installed; CI needs the Win32 build and its Wine test"
            exit 1
        fi
        echo "SKIP: cross-win32 (run by hand): the packages ${packages[*]} cannot be installed here; Win32 build and Wine test not run"
        exit 0
    fi
fi
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)

werror=OFF
$ci && werror=ON
echo "cross-win32: building in $build"
cmake -S "$root/scripts/cross-win32" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release -DZIRRAK_WERROR=$werror >/dev/null
cmake --build "$build"

# Wine sees the Unix root as drive Z:.
winpath() { printf 'Z:%s' "${1//\//\\}"; }
work="$build/wine-e2e"
rm -rf "$work"
mkdir -p "$work"

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="   # no prompts for add-ons the test does not need
export WINE="$wine" WINESERVER="$wineserver"

echo "cross-win32: running the end-to-end test under Wine"
status=0
timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$WINE" wineboot --init >/dev/null 2>&1 || true
    "$WINE" "$1" "$2" "$3" "$4"
    code=$?
    "$WINESERVER" -k >/dev/null 2>&1 || true
    exit $code
' _ "$build/bin/livelib_wine_e2e.exe" "$(winpath "$build/bin/ORVALINK.dll")" \
    "$(winpath "$build/bin/simstand.exe")" "$(winpath "$work")" || status=$?
if [ "$status" -ne 0 ]; then
    echo "cross-win32: FAILED (status $status)"
    exit 1
fi
echo "cross-win32: passed"
