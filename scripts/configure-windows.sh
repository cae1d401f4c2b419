#!/usr/bin/env bash
# Configures build-win/: everything cross-built with MinGW-w64, the window
# program and its tests against Qt for Windows (built into its cache first
# when missing; its prefix is written to build-win/qt-prefix).
set -euo pipefail
cd "$(dirname "$0")/.."
qt="$(bash scripts/build-qt-windows.sh | tail -n 1)"
# A build-win/ of the days before the window program linked everything
# statically; its cached linker flags would stay so.
if [ -f build-win/CMakeCache.txt ] && ! grep -q '^ZELVANI_WIN_SHARED_RUNTIME:.*=ON' build-win/CMakeCache.txt; then
  rm -rf build-win/CMakeCache.txt build-win/CMakeFiles
fi
cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DZELVANI_WIN_SHARED_RUNTIME=ON \
  -DZELVANI_BUILD_UI=ON -DZELVANI_QT_WIN_PREFIX="$qt" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DZELVANI_BUILD_TESTS=ON -DZELVANI_WERROR=ON >&2
printf '%s\n' "$qt" >build-win/qt-prefix
