#!/usr/bin/env bash
# Builds the system and starts Zirrak26. With no configuration yet, a demo simulator
# folder and a zirrak26.cfg pointing at it are prepared first; without a help text, the
# English one becomes hi.lfe (the setup program does this on an installation). A
# configuration left by the Wine example (makedemo --wineprefix) whose demo folder is not on
# drive C: of the Wine prefix this start uses is pointed at the demo folder beside the
# program again (makedemo keeps the replaced one as zirrak26.cfg.bak1 or the next free number).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-machine.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
config=build/bin/zirrak26.cfg
prefix=${WINEPREFIX:-${HOME:-}/.wine}
if [ ! -f "$config" ]; then
  build/bin/makedemo build/bin
elif grep -qF 'C:\demo-fs98\PILOTS\LAST.STN' "$config" &&
     [ ! -f "$prefix/dosdevices/c:/demo-fs98/PILOTS/LAST.STN" ]; then
  echo "$config names the Wine example's C:\\demo-fs98, which is not in $prefix."
  build/bin/makedemo --replace build/bin
fi
if [ ! -f build/bin/hi.lfe ]; then
  cp build/bin/hie.lfe build/bin/hi.lfe
fi
exec build/bin/Zirrak26
