#!/usr/bin/env bash
# The real program under Xvfb with a small window manager (openbox, so windows
# have frames), end to end: a copy of the binary with its own Zelvani.ini, a
# ROM folder and a recording FunnyMu.exe. Checks that the main window appears
# centred (by its frame) after the splash and is drawn, that the first-run
# prompt opens the settings dialog centred over the main window by outer sizes
# on its first showing, that a click, the arrow keys and Enter, and a
# double-click start the emulator in its folder with the row's file, and that
# Escape ends the program cleanly.
# Usage: run_e2e.sh PATH/TO/zelvani   (zelvani-shot and zelvani-input beside it)
set -euo pipefail

bin="${1:?usage: run_e2e.sh PATH/TO/zelvani}"
tools="$(cd "$(dirname "$bin")" && pwd)"
for tool in Xvfb xwininfo xprop openbox; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh provides it)"
    exit 77
  fi
done

# shellcheck source=tests/e2e/xsession.sh
source "$(dirname "$0")/xsession.sh"
work="$(mktemp -d)"
app_pid=""
cleanup() {
  stop_app
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT

# The program, its settings, a ROM folder and an emulator folder (with a blank
# in its name) whose FunnyMu.exe records how it was started.
mkdir -p "$work/app" "$work/ROMS" "$work/emu dir"
cp "$bin" "$work/app/zelvani"
printf '[Interface]\nrompath=%s/ROMS/\nfunnymupath=%s/emu dir/\nfirstrun=1\n' "$work" "$work" >"$work/app/Zelvani.ini"
printf 'not a known cartridge' >"$work/ROMS/Tank Attack.bin"
printf 'another unknown file' >"$work/ROMS/zz.bin"
cat >"$work/emu dir/FunnyMu.exe" <<'EOF'
#!/bin/sh
out="$(dirname "$0")/launch.txt"
{ echo "argc=$#"; for a in "$@"; do echo "arg=$a"; done; echo "cwd=$(pwd -P)"; } >"$out.tmp" && mv "$out.tmp" "$out"
EOF
chmod +x "$work/emu dir/FunnyMu.exe"

start_x_session

# Started from the emulator folder: that is where the presence test of
# FunnyMu.exe looks.
(cd "$work/emu dir" && exec "$work/app/zelvani") >"$work/zelvani.log" 2>&1 &
app_pid=$!

title="$(bash "$(dirname "$0")/../../scripts/version.sh" --window-title)"
# The splash phase takes 1.5 s; then the window is centred on the screen by
# its outer size.
await_centred_main "$title"
[ "$w" = 700 ] || fail "window width $w, expected 700"
[ "$oh" -gt "$h" ] || fail "the main window has no frame"
if [ "$ox" != $(((1024 - ow) / 2)) ] || [ "$oy" != $(((768 - oh) / 2)) ]; then
  fail "window frame at $ox,$oy (${ow}x$oh), expected centred on the 1024x768 screen"
fi
sleep 0.5

shot="$("$tools/zelvani-shot" "$work/shot.png" "$x" "$y" "$w" "$h")" || fail "screenshot failed"
colours="$(sed -n 's/.*colours=\([0-9]*\).*/\1/p' <<<"$shot")"
[ "${colours:-0}" -ge 20 ] || fail "the window looks blank ($shot)"
echo "window centred at $ox,$oy (frame ${ow}x$oh); screenshot: $shot"
mx=$ox my=$oy mw=$ow mh=$oh
input() { "$tools/zelvani-input" "$@" || fail "could not send input $*"; }

# First run: the flag is cleared, the prompt comes, and its OK opens the
# settings dialog. Its first showing is centred over the main window by outer
# sizes, frame and title bar included: half the difference, truncated.
prompt=""
for _ in $(seq 1 50); do prompt="$(viewable "Zelvani User Interface")" && break; sleep 0.1; done
[ -n "$prompt" ] || fail "no first-run prompt"
grep -qix 'firstrun=0' "$work/app/Zelvani.ini" || fail "the first-run flag was not cleared"
input Return
dialog=""
for _ in $(seq 1 50); do dialog="$(viewable "Configure Zelvani-UI")" && break; sleep 0.1; done
[ -n "$dialog" ] || fail "OK on the first-run prompt did not open \"Configure Zelvani-UI\""
for _ in $(seq 1 20); do
  measure "$dialog"
  want_x=$((mx + (mw - ow) / 2)) want_y=$((my + (mh - oh) / 2))
  [ "$ox" = "$want_x" ] && [ "$oy" = "$want_y" ] && break
  sleep 0.1
done
{ [ "$w" = 270 ] && [ "$oh" -gt "$h" ]; } || fail "settings dialog ${w}x$h in a ${ow}x$oh frame"
{ [ "$ox" = "$want_x" ] && [ "$oy" = "$want_y" ]; } \
  || fail "settings dialog's frame at $ox,$oy (${ow}x$oh), expected $want_x,$want_y over the main window's at $mx,$my (${mw}x$mh)"
echo "first showing of the settings dialog centred over the main window: frame at $ox,$oy"
input Escape
for _ in $(seq 1 50); do
  ! viewable "Configure Zelvani-UI" >/dev/null && viewable "$title" >/dev/null && break
  sleep 0.1
done
viewable "Configure Zelvani-UI" >/dev/null && fail "Escape did not close the settings dialog"
viewable "$title" >/dev/null || fail "closing the settings dialog did not bring the main window back"
measure "$main"

# Screen position of list row r (0 = the first under the headings): the
# grid lies at 8,8 of the client area, below the menu bar; rows are 16 px.
row() { echo "$((x + 60)),$((y + h - 370 + 8 + 2 + 16 + 16 * $1 + 8))"; }
emu="$(cd "$work/emu dir" && pwd -P)"
expect_launch() {  # $1: file name handed over; $2: what did it
  for _ in $(seq 1 100); do [ -f "$work/emu dir/launch.txt" ] && break; sleep 0.1; done
  [ -f "$work/emu dir/launch.txt" ] || fail "$2 did not start FunnyMu.exe"
  local want got
  want="$(printf 'argc=1\narg=%s\ncwd=%s' "$1" "$emu")"
  got="$(cat "$work/emu dir/launch.txt")"
  [ "$got" = "$want" ] || fail "$2 started FunnyMu.exe as
$got
expected
$want"
  rm -f "$work/emu dir/launch.txt"
  echo "$2 started FunnyMu.exe on \"$1\" in the emulator folder"
}
# Unidentified files come first, by name: "Tank Attack.bin", then "zz.bin".
input "click=$(row 0)" Return
expect_launch "Tank Attack.bin" "a click on row 1 and Enter"
input Down Return
expect_launch "zz.bin" "Down and Enter"
input "dclick=$(row 0)"
expect_launch "Tank Attack.bin" "a double-click on row 1"

# Escape ends the program, with exit status 0.
input Escape
expect_clean_exit "$app_pid" 50
app_pid=""
if grep -qE 'AddressSanitizer|runtime error|LeakSanitizer' "$work/zelvani.log"; then fail "sanitizer report"; fi
echo "Escape ended the program with status 0"
