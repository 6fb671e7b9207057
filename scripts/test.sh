#!/usr/bin/env bash
# Builds everything and runs every test. Arguments go to CMake's configure step after the
# defaults (CI passes -DZIRRAK_WERROR=ON; a developer's run shows warnings and goes on).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-machine.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIRRAK_WERROR=OFF "$@" >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
