#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVANI_BUILD_TESTS=OFF
cmake --build build -j"$(nproc)" --target zelvani zelvani-scan
# Until the main window lands: show what the scan finds in the default folder.
./build/zelvani-scan ROMS/
