#!/usr/bin/env bash
# Builds the live-weather library, simstand and the end-to-end driver with the mingw-w64
# cross compilers twice: for 32-bit Windows (x86/, the ORVALINK.dll that 32-bit programs
# load) and for 64-bit Windows (x64/). Checks that each ORVALINK.dll exports exactly the 31
# plain names of livelib/ORVALINK.def at their ordinals, and that the 32-bit one imports only
# functions of Windows 98 (scripts/cross-win32/ORVALINK-x86.imports) and asks for no later
# Windows in its header. Then runs each driver under Wine on a virtual display against the
# stand-in of its own build, through a real window, registered message, global atom and named
# mapping: the x86 one in a 32-bit Wine prefix, where it also checks that every export
# removes its own arguments from the stack.
#
# usage: scripts/cross-win32.sh [--ci] [--register-qemu] [build folder]
#                                                     (default build folder: $TMPDIR/zirrak-win32)
#   --ci             the run is CI's (.ci/run): tools that cannot be installed fail the run,
#                    the build treats warnings as errors, and qemu is registered where
#                    needed, as with --register-qemu.
#   --register-qemu  where the kernel cannot run 32-bit x86 programs itself, registers qemu's
#                    user-mode emulator for them (binfmt_misc), for every process on the
#                    machine until the next boot or until removed with
#                    `echo -1 | sudo tee /proc/sys/fs/binfmt_misc/qemu-i386`.
# Exit 0 when the tests passed; 1 when one failed or, under --ci, when the tools are missing.
# A run by hand without the tools, or without --register-qemu where 32-bit x86 programs do
# not run, exits 0 with a SKIP line.
#
# 32-bit Wine is a package of Debian's i386 architecture, which the script adds, and runs
# where 32-bit x86 programs run: on the kernel itself, or on qemu registered for them.

packages=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine32:i386 wine32-preloader:i386 wine64 xvfb)
wine32=/usr/lib/wine/wine           # the wine packages keep their loaders off PATH
wine64=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
binfmt=/proc/sys/fs/binfmt_misc
# A fresh machine may still be updating itself. Wine's recommended packages (3D drivers, sound,
# codecs) more than double what is installed, and the tests need none of them.
apt=(apt-get -o DPkg::Lock::Timeout=300 -o APT::Install-Recommends=false)

# Sets ci, register and build from the command line; a wrong option ends the run.
parse_options() {
    ci=false
    register=false
    while [ $# -gt 0 ]; do
        case $1 in
        --ci) ci=true register=true ;;
        --register-qemu) register=true ;;
        --*)
            echo "usage: scripts/cross-win32.sh [--ci] [--register-qemu] [build folder]" >&2
            exit 2
            ;;
        *) break ;;
        esac
        shift
    done
    build=$(realpath -m "${1:-${TMPDIR:-/tmp}/zirrak-win32}")
}

have_tools() {
    command -v i686-w64-mingw32-g++-posix >/dev/null && command -v x86_64-w64-mingw32-g++-posix >/dev/null &&
        [ -x "$wine32" ] && [ -x /usr/lib/wine/wine-preloader ] && [ -x "$wine64" ] && command -v xvfb-run >/dev/null
}

install_tools() {
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        $sudo dpkg --add-architecture i386 || return 1
    fi
    $sudo "${apt[@]}" update -qq &&
        DEBIAN_FRONTEND=noninteractive $sudo "${apt[@]}" install -y -qq "${packages[@]}" >/dev/null
}

runs_32bit() { "$wine32" --version >/dev/null 2>&1; }

# The smallest static 32-bit x86 Linux program: one loadable segment holding the ELF header,
# its program header and three instructions that end the program with status 42.
write_probe() {
    printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'  # 32-bit, little-endian, version 1
    printf '\x02\x00\x03\x00\x01\x00\x00\x00'                          # an executable for the 80386
    printf '\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00'          # entry 0x8048054; program header at 52
    printf '\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00' # 52-byte header; 1 program header
    printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08' # load the file at 0x8048000
    printf '\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00' # 96 bytes, read and execute
    printf '\xbb\x2a\x00\x00\x00\xb8\x01\x00\x00\x00\xcd\x80'          # ebx = 42; eax = 1 (exit); int 0x80
}

# probe_verdict <exit status> <what running the probe printed>: "runs" when the probe ended
# as it does, "refused" when the kernel does not know its format, else what happened.
probe_verdict() {
    if [ "$1" -eq 42 ]; then
        echo runs
    elif [[ "$2" == *"Exec format error"* || "$2" == *"cannot execute binary file"* ]]; then
        echo refused
    else
        echo "status $1${2:+: $2}"
    fi
}

# Runs the probe: "runs" when 32-bit x86 programs run here, on the kernel itself or through
# an emulator already registered for them; "refused" when they do not; otherwise (a folder
# that does not allow running programs, say) what kept the probe from telling.
probe_32bit() {
    local folder status=0 output
    folder=$(mktemp -d) || { echo "no temporary folder"; return 0; }
    if ! write_probe >"$folder/probe" || ! chmod +x "$folder/probe"; then
        rm -rf "$folder"
        echo "the probe cannot be written into $folder"
        return 0
    fi
    output=$(export LC_ALL=C; "$folder/probe" 2>&1) || status=$?
    rm -rf "$folder"
    probe_verdict "$status" "$output"
}

# qemu-i386 registered as the interpreter of 32-bit x86 programs (the magic and mask of
# qemu's own binfmt list), or its registration enabled again; F: the kernel opens it now, so
# it serves every process.
emulate_32bit() {
    if ! [ -x /usr/bin/qemu-i386-static ]; then
        $sudo "${apt[@]}" update -qq &&
            DEBIAN_FRONTEND=noninteractive $sudo "${apt[@]}" install -y -qq qemu-user-static >/dev/null || return 1
    fi
    [ -e "$binfmt/register" ] || $sudo mount -t binfmt_misc binfmt_misc "$binfmt" || return 1
    if [ -e "$binfmt/qemu-i386" ]; then
        echo 1 | $sudo tee "$binfmt/qemu-i386" >/dev/null
    else
        printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' |
            $sudo tee "$binfmt/register" >/dev/null
    fi
}

# Stops the run for want of tools: CI's fails, one by hand skips.
missing() {
    if $ci; then
        echo "cross-win32: FAILED: $1; CI needs the Win32 builds and their Wine tests"
        exit 1
    fi
    echo "SKIP: cross-win32 (run by hand): $1; Win32 builds and Wine tests not run"
    exit 0
}

# Sees that 32-bit Wine runs. qemu is registered only where the kernel itself refuses 32-bit
# x86 programs and nothing registered already runs them, and only when the run may register it.
ensure_32bit() {
    local probe
    probe=$(probe_32bit)
    case $probe in
    runs) ;;
    refused)
        if ! $register; then
            missing "this kernel does not run 32-bit x86 programs, which 32-bit Wine is; --register-qemu registers qemu's emulator for them (machine-wide, until the next boot)"
        fi
        echo "cross-win32: this kernel does not run 32-bit x86 programs; registering qemu-i386 for them in $binfmt, for every process on the machine until the next boot (echo -1 | sudo tee $binfmt/qemu-i386 removes it)"
        emulate_32bit </dev/null || missing "qemu-i386 cannot be registered for 32-bit x86 programs (qemu-user-static, binfmt_misc)"
        ;;
    *) echo "cross-win32: cannot tell whether this kernel runs 32-bit x86 programs ($probe); qemu not registered" ;;
    esac
    runs_32bit || missing "32-bit Wine does not run here ($wine32 --version fails)"
}

# build_for <arch> <folder>: builds, then checks the library's export table.
build_for() {
    local started=$SECONDS
    echo "cross-win32: building for $1 in $build/$2"
    cmake -S "$root/scripts/cross-win32" -B "$build/$2" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
        -DZIRRAK_WIN32_ARCH="$1" -DCMAKE_BUILD_TYPE=Release -DZIRRAK_WERROR=$werror
    cmake --build "$build/$2"
    "$1-w64-mingw32-objdump" -p "$build/$2/bin/ORVALINK.dll" >"$build/$2/ORVALINK.exports.txt"
    bash "$root/scripts/cross-win32/check-exports.sh" "$root/livelib/ORVALINK.def" \
        "$build/$2/ORVALINK.exports.txt" 31 "$2/bin/ORVALINK.dll"
    if [ "$2" = x86 ]; then
        bash "$root/scripts/cross-win32/check-imports.sh" "$root/scripts/cross-win32/ORVALINK-x86.imports" \
            "$build/$2/ORVALINK.exports.txt" "$2/bin/ORVALINK.dll"
    fi
    echo "cross-win32: $2 built and checked in $((SECONDS - started)) s"
}

# Wine sees the Unix root as drive Z:.
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# wine_test <folder> <Wine loader> <prefix kind> <time limit, s>: 0 when the driver passed.
# Each attempt starts from a fresh prefix. Wine on an emulated CPU now and then hangs while it
# sets up a prefix, so an attempt that runs out of time (and only that) is made once more;
# a test that fails is never run again.
wine_test() {
    local started=$SECONDS dir="$build/$1" status=0 attempt
    for attempt in 1 2; do
        rm -rf "$dir/wine-e2e" "$dir/wineprefix"
        mkdir -p "$dir/wine-e2e"
        echo "cross-win32: running the $1 end-to-end test under Wine ($3 prefix)"
        status=0
        # WINEDLLOVERRIDES: no prompts for add-ons the test does not need.
        WINEPREFIX="$dir/wineprefix" WINEARCH="$3" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
            WINE="$2" WINESERVER="$wineserver" timeout "$4" xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
            "$WINE" wineboot --init >/dev/null 2>&1 || true
            "$WINE" "$1" "$2" "$3" "$4"
            code=$?
            "$WINESERVER" -k >/dev/null 2>&1 || true
            exit $code
        ' _ "$dir/bin/livelib_wine_e2e.exe" "$(winpath "$dir/bin/ORVALINK.dll")" \
            "$(winpath "$dir/bin/simstand.exe")" "$(winpath "$dir/wine-e2e")" || status=$?
        [ "$status" -eq 124 ] || break
        # The prefix's own server ends whatever still runs in it.
        WINEPREFIX="$dir/wineprefix" timeout 60 "$wineserver" -k >/dev/null 2>&1 || true
        echo "cross-win32: the $1 test ran out of its $4 s (attempt $attempt)"
    done
    echo "cross-win32: $1 Wine test ended with status $status in $((SECONDS - started)) s"
    return "$status"
}

main() {
    set -euo pipefail
    parse_options "$@"
    root=$(cd "$(dirname "$0")/.." && pwd)
    sudo=""
    [ "$(id -u)" = 0 ] || sudo="sudo"

    if ! have_tools; then
        echo "cross-win32: installing ${packages[*]}"
        if ! install_tools </dev/null || ! have_tools; then
            missing "the packages ${packages[*]} cannot be installed"
        fi
    fi
    ensure_32bit
    [ -x "$wineserver" ] || wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)

    werror=OFF
    $ci && werror=ON
    started=$SECONDS
    build_for i686 x86
    build_for x86_64 x64
    failed=()
    wine_test x86 "$wine32" win32 420 || failed+=(x86)
    wine_test x64 "$wine64" win64 300 || failed+=(x64)
    if [ "${#failed[@]}" -ne 0 ]; then
        echo "cross-win32: FAILED (${failed[*]}) after $((SECONDS - started)) s"
        exit 1
    fi
    echo "cross-win32: passed in $((SECONDS - started)) s"
}

# Read into a test (source), the script defines its functions and runs nothing.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    main "$@"
fi
