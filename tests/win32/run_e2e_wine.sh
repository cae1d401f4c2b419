#!/usr/bin/env bash
# The Windows program end to end under Wine, with its `windows` platform
# plugin, on Xvfb with openbox: a portable copy (the staged folder) with its
# own Zelvani.ini, a ROM folder whose files the catalogue identifies, and the
# Windows stand-in as FunnyMu.exe in a folder of its own. Checks the frame
# Windows gave each window (window-style.exe, built beside the stand-in), the splash,
# the first-run prompt and the settings dialog it opens, the list listed and
# identified, a row chosen with the keyboard and Enter starting the stand-in
# minimised in its folder with the row's file name, About opened and closed,
# MAME chosen in Configure MAME and Enter starting MAME's stand-in (normal, in
# its folder, on the row's full name), and Escape ending the program; saves a screenshot of the main window with a
# game selected. The program's calls of SetErrorMode are traced: it turns the
# system's critical-error boxes off at its start.
# Usage: run_e2e_wine.sh STAGE_DIR LINUX_BUILD_DIR STANDIN_EXE SCREENSHOT_PNG
set -euo pipefail

stage="$(cd "${1:?usage: run_e2e_wine.sh STAGE_DIR LINUX_BUILD_DIR STANDIN_EXE SCREENSHOT_PNG}" && pwd)"
tools="$(cd "$2" && pwd)"
standin="$3"
window_style="$(dirname "$3")/window-style.exe"
screenshot="$4"

# shellcheck source=tests/e2e/xsession.sh
source "$(dirname "$0")/../e2e/xsession.sh"
# shellcheck source=tests/win32/wine_fonts.sh
source "$(dirname "$0")/wine_fonts.sh"
# shellcheck source=tests/win32/error_mode.sh
source "$(dirname "$0")/error_mode.sh"
work="$(mktemp -d)"
app_pid=""
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" LC_ALL=C.UTF-8
cleanup() {
  stop_app
  wineserver -k >/dev/null 2>&1 || true
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  if [ -f "$work/zelvani.log" ]; then echo "--- program output:" >&2; tail -n 40 "$work/zelvani.log" >&2; fi
  if [ -f "$work/app/Zelvani.ini" ]; then echo "--- Zelvani.ini:" >&2; cat -A "$work/app/Zelvani.ini" >&2; fi
  if [ -n "${ZELVANI_E2E_FAIL_SHOT:-}" ]; then "$tools/zelvani-shot" "$ZELVANI_E2E_FAIL_SHOT" 0 0 1024 768 >/dev/null 2>&1 || true; fi
  xwininfo -root -tree 2>/dev/null | grep -E '^ +0x[0-9a-f]+ "' | head -n 20 >&2 || true
  exit 1
}

start_x_session
wineboot -i >/dev/null 2>&1 || true
register_windows_fonts || fail "could not register the fonts in the Wine prefix"
trace_error_mode

# A ROM folder the catalogue identifies in part (the scan comparison's).
mkdir -p "$work/app" "$work/ROMS" "$work/emu dir"
cp -r "$stage/." "$work/app/"
"$tools/tests/make_scan_folder" "$work/ROMS" >/dev/null 2>&1 || true
ls "$work/ROMS"/*.bin >/dev/null 2>&1 || fail "no ROM files were made"
cp "$standin" "$work/emu dir/FunnyMu.exe"
# MAME's stand-in as mame.exe in a folder of its own, named in [MAME] but not
# chosen until Configure MAME's OK.
mkdir -p "$work/mame dir"
cp "$(dirname "$standin")/mame-standin.exe" "$work/mame dir/mame.exe"
win() { winepath -w "$1"; }
printf '[Interface]\r\nrompath=%s\\\r\nfunnymupath=%s\\\r\nfirstrun=1\r\n[MAME]\r\nprogram=%s\r\n' \
  "$(win "$work/ROMS")" "$(win "$work/emu dir")" "$(win "$work/mame dir/mame.exe")" >"$work/app/Zelvani.ini"
ZELVANI_STANDIN_RECORD="$(win "$work/emu dir/launch.txt")"
export ZELVANI_STANDIN_RECORD

(cd "$work/emu dir" && WINEDEBUG=-all,+relay exec wine "$work/app/zelvani.exe") >"$work/zelvani.log" 2>&1 &
app_pid=$!

wait_for() {  # $1: window name; $2: tenths of a second
  local id=""
  for _ in $(seq 1 "${2:-300}"); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended by itself"
    id="$(viewable "$1")" && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# The frame Windows really gave a window: main (fixed border, minimise and
# close) or dialog (fixed dialog frame, close only).
frame() {  # $1: caption; $2: main|dialog
  wine "$window_style" "$1" "$2" >"$work/style.txt" 2>&1 || fail "\"$1\" has the wrong frame: $(tr -d '\r' <"$work/style.txt")"
  echo "\"$1\": $2 frame ($(head -n 1 "$work/style.txt" | tr -d '\r'))"
}
title="$(bash "$(dirname "$0")/../../scripts/version.sh" --window-title)"
main="$(wait_for "$title" 600)" || fail "no window \"$title\""
echo "main window up"
error_mode_set "$work/zelvani.log" || fail "the program did not turn the system's critical-error boxes off"
echo "the system's critical-error boxes are off (SetErrorMode with SEM_FAILCRITICALERRORS)"
frame "$title" main
# After the splash the first-run flag is cleared, then the prompt comes.
for _ in $(seq 1 100); do grep -qiE $'^firstrun=0\r?$' "$work/app/Zelvani.ini" && break; sleep 0.1; done
grep -qiE $'^firstrun=0\r?$' "$work/app/Zelvani.ini" || fail "the first-run flag was not cleared"
wait_for "Zelvani User Interface" 100 >/dev/null || fail "no first-run prompt after the splash"
sleep 0.5
frame "Zelvani User Interface" dialog
input() { "$tools/zelvani-input" "$@" || fail "could not send input $*"; }
# Escape closes the settings dialog $1 and the main window comes back ($main).
escape_from() {
  input Escape
  for _ in $(seq 1 50); do ! viewable "$1" >/dev/null && break; sleep 0.1; done
  viewable "$1" >/dev/null && fail "Escape did not close \"$1\""
  main="$(wait_for "$title" 50)" || fail "the main window did not come back after \"$1\""
}
input Return
wait_for "Configure Zelvani-UI" 100 >/dev/null || fail "OK on the first-run prompt did not open \"Configure Zelvani-UI\""
echo "first-run prompt opened the settings dialog"
frame "Configure Zelvani-UI" dialog
escape_from "Configure Zelvani-UI"
sleep 1
measure "$main"
[ "$w" = 700 ] || fail "main window width $w, expected 700"

# The rows, identified, as the list shows them, from the scan's own order.
rows="$(wine "$work/app/zelvani-scan.exe" --format tsv "$(win "$work/ROMS")" 2>/dev/null | tail -n +2 | cut -f4 | tr -d '\r')"
second="$(sed -n 2p <<<"$rows")"
[ -n "$second" ] || fail "the scan found fewer than two files"
grep -q '^Soccer' <(wine "$work/app/zelvani-scan.exe" --format tsv "$(win "$work/ROMS")" 2>/dev/null) \
  || fail "the catalogue identified nothing"
expect_launch() {  # $1: file name handed over; $2: what did it
  local rec="$work/emu dir/launch.txt"
  for _ in $(seq 1 150); do [ -f "$rec" ] && break; sleep 0.1; done
  [ -f "$rec" ] || fail "$2 did not start FunnyMu.exe"
  grep -qx "argc=2" "$rec" && grep -qxF "arg1=$1" "$rec" && grep -qx "show=2" "$rec" \
    && grep -qxF "cwd=$(win "$work/emu dir")" "$rec" \
    || fail "$2 started FunnyMu.exe as: $(cat "$rec")"
  rm -f "$rec"
  echo "$2 started FunnyMu.exe minimised on \"$1\" in its folder"
}
# Screen position of list row r (0 = the first under the headings): the
# grid lies at 8,8 of the client area, below the menu bar; rows are 16 px.
row() { echo "$((x + 60)),$((y + h - 370 + 8 + 2 + 16 + 16 * $1 + 8))"; }
input "click=$(row 0)" Down Return
expect_launch "$second" "a click on row 1, Down and Enter"

# The screenshot: a game chosen by a click (which also takes the focus back
# from the emulator), its details and picture showing.
shown="$(grep -n '^Air/Sea Attack' <(wine "$work/app/zelvani-scan.exe" --format tsv "$(win "$work/ROMS")" 2>/dev/null) \
  | head -n 1 | cut -d: -f1)"
[ -n "$shown" ] || fail "no row of Air/Sea Attack"
input "click=$(row $((shown - 2)))"
sleep 1
measure "$main"
"$tools/zelvani-shot" "$screenshot" "$x" "$y" "$w" "$h" >/dev/null || fail "screenshot failed"

# The emulator, started minimised and active, took the focus: a click on the
# details panel brings it back, as a user would.
input "click=$((x + 350)),$((y + h - 60))" Alt_L+h Up Return
about="$(wait_for "About Zelvani-UI..." 100)" || fail "Help > About... did not open the About window"
sleep 0.5
frame "About Zelvani-UI..." dialog
measure "$about"
input "click=$((x + 264 + 37)),$((y + 184 + 12))"  # its Close button
for _ in $(seq 1 50); do ! viewable "About Zelvani-UI..." >/dev/null && break; sleep 0.1; done
viewable "About Zelvani-UI..." >/dev/null && fail "the About window did not close"
echo "About opened and closed"

input Alt_L+c f
wait_for "Configure FunnyMu" 100 >/dev/null || fail "Configure > Configure FunnyMu did not open its dialog"
sleep 0.5
frame "Configure FunnyMu" dialog
escape_from "Configure FunnyMu"
sleep 0.5

# Configure MAME: its frame, MAME chosen by a click and OK; then Enter starts
# MAME's stand-in on the row, in its folder, in a normal window.
input Alt_L+c m
mame_dialog="$(wait_for "Configure MAME" 100)" || fail "Configure > Configure MAME did not open its dialog"
sleep 0.5
frame "Configure MAME" dialog
measure "$mame_dialog"
input "click=$((x + 10 + 8 + 12)),$((y + 6 + 34 + 10))" "click=$((x + 80 + 37)),$((y + 458 + 12))"
for _ in $(seq 1 50); do ! viewable "Configure MAME" >/dev/null && break; sleep 0.1; done
viewable "Configure MAME" >/dev/null && fail "OK did not close Configure MAME"
grep -qE $'^emulator=MAME\r?$' "$work/app/Zelvani.ini" || fail "Configure MAME's OK did not store emulator=MAME"
main="$(wait_for "$title" 50)" || fail "the main window did not come back after Configure MAME"
measure "$main"
input "click=$(row 0)" Return
rec="$work/mame dir/mame-record.txt"
for _ in $(seq 1 150); do [ -f "$rec" ] && break; sleep 0.1; done
[ -f "$rec" ] || fail "Enter with MAME chosen did not start mame.exe"
first="$(sed -n 1p <<<"$rows")"
grep -qx "arg1=crvision" "$rec" && grep -qx "arg2=-cart" "$rec" && grep -qxF "arg3=$(win "$work/ROMS")\\$first" "$rec" \
  && grep -qx "show=normal" "$rec" && grep -qxF "cwd=$(win "$work/mame dir")" "$rec" \
  || fail "Enter started mame.exe as: $(cat "$rec")"
echo "Configure MAME chose MAME; Enter started mame.exe on \"$first\" in its folder, not minimised"
for _ in $(seq 1 50); do [ -f "$work/mame dir/mame-done" ] && break; sleep 0.1; done
sleep 0.5
viewable "Zelvani User Interface" >/dev/null && fail "a box came after MAME's clean end"

measure "$main"
input "click=$((x + 350)),$((y + h - 60))" Escape
expect_clean_exit "$app_pid" 100
app_pid=""
echo "PASS: the Windows program under Wine; screenshot $screenshot"
