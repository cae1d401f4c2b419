#!/usr/bin/env bash
# The Windows side: cross-builds everything with MinGW-w64 (build-win/):
# the libraries, zelvani-scan.exe, core_tests.exe, and against Qt for Windows
# (scripts/build-qt-windows.sh; built once into its cache) zelvani.exe and
# ui_tests.exe. Then, under Wine in a temporary prefix: the core tests, the
# Linux launcher through real Wine, the scan comparison with the Linux build
# and the window tests (offscreen); the real program end to end, the
# packages with their licence and notices, and the installer's licence page.
# Run by scripts/test.sh after the Linux build.
# Usage: test-windows.sh [LINUX_BUILD_DIR]   (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
linux_build="${1:-build}"

bash scripts/configure-windows.sh
qt="$(cat build-win/qt-prefix)"
cmake --build build-win -j2 --target core_tests zelvani-scan funnymu_standin window_style page_text zelvani ui_tests launch_tests
cmake --build "$linux_build" -j2 --target zelvani-scan make_scan_folder launch_tests zelvani-shot zelvani-input

# Quiet, no display, no Mono or Gecko installers; the ANSI code page of a
# Western European system (1252), which the INI cases spell their bytes in.
WINEPREFIX="$(mktemp -d)"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY="" LC_ALL=C.UTF-8
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
echo "Preparing a Wine prefix in $WINEPREFIX"
wineboot -i >/dev/null 2>&1 || true
# A drive without its medium (a card reader, a CD drive with none): the
# letter is there, its root cannot be opened. core_tests.exe lists it. Wine
# reads its drives when its server starts: the one of wineboot ends first.
for letter in r s t u v w x y; do
  drive="$WINEPREFIX/dosdevices/$letter:"
  if [ ! -e "$drive" ] && [ ! -L "$drive" ]; then
    ln -s "$WINEPREFIX/no-medium-in-$letter" "$drive"
    export ZELVANI_EMPTY_DRIVE="${letter^^}:"
    break
  fi
done
wineserver -w

echo "core_tests.exe under Wine"
wine build-win/tests/core_tests.exe --gtest_brief=1
echo "The Linux launcher starting a Windows FunnyMu.exe through Wine, minimised, on the file chosen"
out="$(ZELVANI_WINE_STANDIN="$PWD/build-win/tests/funnymu-standin.exe" \
  "$linux_build/tests/launch_tests" --gtest_filter='LaunchTest.RealWine*' 2>&1)" || { echo "$out"; exit 1; }
echo "$out" | tail -n 3
if ! echo "$out" | grep -q '^\[  PASSED  \] 2 tests'; then echo "$out"; echo "the Wine launch tests did not run" >&2; exit 1; fi
if echo "$out" | grep -q 'SKIPPED'; then echo "the Wine launch test was skipped" >&2; exit 1; fi
echo "zelvani-scan.exe turns the system's critical-error boxes off at its start"
# shellcheck source=tests/win32/error_mode.sh
source tests/win32/error_mode.sh
trace_error_mode
trace="$(mktemp)"
WINEDEBUG=-all,+relay wine build-win/zelvani-scan.exe --format tsv "${ZELVANI_EMPTY_DRIVE:-R:}\\" >/dev/null 2>"$trace"
if ! error_mode_set "$trace"; then
  grep -i errormode "$trace" >&2 || true
  rm -f "$trace"
  echo "zelvani-scan.exe did not call SetErrorMode with SEM_FAILCRITICALERRORS" >&2
  exit 1
fi
rm -f "$trace"
echo "zelvani-scan.exe under Wine against the Linux build"
bash tests/win32/compare_scan.sh "$linux_build/zelvani-scan" build-win/zelvani-scan.exe \
  "$linux_build/tests/make_scan_folder"
# Qt's DLLs and the compiler's runtime from where they were built; the
# offscreen platform finds fonts only through QT_QPA_FONTDIR, which Wine would
# not pass on (the tests set it from ZELVANI_TEST_FONTDIR).
runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
pthread="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")"
qt_path="$(winepath -w "$qt/bin");$(winepath -w "$runtime");$(winepath -w "$pthread")"
echo "launch_tests.exe under Wine"
WINEPATH="$qt_path" wine build-win/tests/launch_tests.exe --gtest_brief=1
echo "ui_tests.exe under Wine (offscreen)"
WINEPATH="$qt_path" \
ZELVANI_TEST_FONTDIR="$(winepath -w /usr/share/fonts/truetype/liberation)" \
  wine build-win/tests/ui_tests.exe --gtest_brief=1
echo "The window program under Wine, end to end (windows platform, Xvfb, openbox)"
bash scripts/stage-windows.sh build-win/stage >/dev/null
bash tests/win32/run_e2e_wine.sh build-win/stage "$linux_build" build-win/tests/funnymu-standin.exe \
  build-win/zelvani-wine-screenshot.png
echo "The packages: made, installed silently, started, uninstalled; the zip unpacked and started"
ZELVANI_WIN_STAGE=build-win/stage bash scripts/package-windows.sh
ZELVANI_CHECK_PROGRAM="bash $PWD/tests/win32/check_settings_place.sh" bash tests/win32/check_packages.sh build-win/package
echo "The installer as a user sees it: its licence page (Xvfb, openbox)"
bash tests/win32/check_installer_pages.sh "build-win/package/zelvani-ui-$(bash scripts/version.sh)-setup.exe" \
  build-win/tests/page-text.exe
echo "Windows tests passed"
