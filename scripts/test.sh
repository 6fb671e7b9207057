#!/usr/bin/env bash
# Builds everything and runs every test. Arguments go to CMake's configure step after the
# defaults (CI passes -DZIRRAK_WERROR=ON; a developer's run shows warnings and goes on).
# CMAKE_BUILD_PARALLEL_LEVEL, when set, limits the build's jobs and the tests run at a time
# alike; without it both use every core.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-machine.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIRRAK_WERROR=OFF "$@"
cmake --build build
ctest --test-dir build --output-on-failure -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
