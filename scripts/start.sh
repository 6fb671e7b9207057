#!/usr/bin/env bash
# Builds the system and starts Zirrak26. With no configuration yet, a demo simulator
# folder and a zirrak26.cfg pointing at it are prepared first; without a help text, the
# English one becomes hi.lfe (the setup program does this on an installation).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-machine.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
if [ ! -f build/bin/zirrak26.cfg ]; then
  build/bin/makedemo build/bin
fi
if [ ! -f build/bin/hi.lfe ]; then
  cp build/bin/hie.lfe build/bin/hi.lfe
fi
exec build/bin/Zirrak26
