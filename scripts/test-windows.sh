#!/usr/bin/env bash
# The Windows side: cross-builds the platform and core libraries,
# zelvani-scan.exe and core_tests.exe with MinGW-w64 (build-win/), then runs
# the core tests and the scan comparison with the Linux build under Wine in a
# temporary prefix. Run by scripts/test.sh after the Linux build.
# Usage: test-windows.sh [LINUX_BUILD_DIR]   (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
linux_build="${1:-build}"

cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DZELVANI_BUILD_UI=OFF -DZELVANI_BUILD_TESTS=ON
cmake --build build-win -j2 --target core_tests zelvani-scan funnymu_standin
cmake --build "$linux_build" -j2 --target zelvani-scan make_scan_folder core_tests

# Quiet, no display, no Mono or Gecko installers; the ANSI code page of a
# Western European system (1252), which the INI cases spell their bytes in.
WINEPREFIX="$(mktemp -d)"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY="" LC_ALL=C.UTF-8
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
echo "Preparing a Wine prefix in $WINEPREFIX"
wineboot -i >/dev/null 2>&1 || true

echo "core_tests.exe under Wine"
wine build-win/tests/core_tests.exe --gtest_brief=1
echo "The Linux launcher starting a Windows FunnyMu.exe through Wine, minimised, on the file chosen"
out="$(ZELVANI_WINE_STANDIN="$PWD/build-win/tests/funnymu-standin.exe" \
  "$linux_build/tests/core_tests" --gtest_filter='LaunchTest.RealWine*' 2>&1)" || { echo "$out"; exit 1; }
echo "$out" | tail -n 3
if ! echo "$out" | grep -q '^\[  PASSED  \] 2 tests'; then echo "$out"; echo "the Wine launch tests did not run" >&2; exit 1; fi
if echo "$out" | grep -q 'SKIPPED'; then echo "the Wine launch test was skipped" >&2; exit 1; fi
echo "zelvani-scan.exe under Wine against the Linux build"
bash tests/win32/compare_scan.sh "$linux_build/zelvani-scan" build-win/zelvani-scan.exe \
  "$linux_build/tests/make_scan_folder"
echo "Windows tests passed"
