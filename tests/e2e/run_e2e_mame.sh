#!/usr/bin/env bash
# The real program with Debian's real MAME under Xvfb and openbox, end to
# end: MAME chosen in "Configure MAME" by mouse, a row chosen and Enter, the
# MAME window showing the cartridge (a BIOS of zeros stands in for the real
# one) with the note on how to start play beside it, Escape held in it ending
# MAME, the front-end usable again (Enter starts MAME once more, no error
# box), and Escape ending the program while a game runs: the game goes on
# whatever it prints (-verbose, keys pressed) and saves its settings on its
# own end.
# Usage: run_e2e_mame.sh PATH/TO/zelvani   ($ZELVANI_REAL_MAME: the MAME; default /usr/games/mame)
set -euo pipefail

bin="${1:?usage: run_e2e_mame.sh PATH/TO/zelvani}"
mame="${ZELVANI_REAL_MAME:-/usr/games/mame}"
for tool in Xvfb xwininfo xprop openbox xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh test provides it)"
    exit 77
  fi
done
if [ ! -x "$mame" ]; then
  # The test command installs MAME and names it: then its absence is a failure.
  [ -n "${ZELVANI_REAL_MAME:-}" ] && { echo "FAIL: $mame is not there" >&2; exit 1; }
  echo "SKIP: no MAME at $mame"
  exit 77
fi

# shellcheck source=tests/e2e/xsession.sh
source "$(dirname "$0")/xsession.sh"
work="$(mktemp -d)"
app_pid=""
cleanup() {
  pkill -KILL -f -- "-cart $work/" 2>/dev/null || true
  stop_app
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT

# A cartridge and a BIOS of zeros: MAME runs them (warning of the checksum)
# without any copyrighted file. MAME keeps its own files under $HOME.
mkdir -p "$work/app" "$work/ROMS" "$work/bios/crvision" "$work/home"
cp "$bin" "$work/app/zelvani"
head -c 4096 /dev/zero >"$work/ROMS/Zero Cart.bin"
head -c 2048 /dev/zero >"$work/bios/crvision/crvision.u20"
# MAME through a wrapper that notes how each run of it ended.
mkdir -p "$work/mame"
printf '#!/bin/sh\n"%s" "$@"\necho $? >"%s/mame-status"\n' "$mame" "$work" >"$work/mame/mame"
chmod +x "$work/mame/mame"
printf '[Interface]\nrompath=%s/ROMS/\nfirstrun=0\n[MAME]\nprogram=%s\nbiospath=%s/bios/\nsound=0\noptions=-video soft -verbose\n' \
  "$work" "$work/mame/mame" "$work" >"$work/app/Zelvani.ini"

start_x_session
(cd "$work" && HOME="$work/home" exec "$work/app/zelvani") >"$work/zelvani.log" 2>&1 &
app_pid=$!

title="$(bash "$(dirname "$0")/../../scripts/version.sh" --window-title)"
await_centred_main "$title"
sleep 0.5
key() { xdotool key --clearmodifiers "$@" || fail "could not press $*"; }
click() { xdotool mousemove --sync "$1" "$2" click 1 || fail "could not click at $1,$2"; }
await() {  # $1: window name; prints its id
  local id=""
  for _ in $(seq 1 100); do id="$(viewable "$1")" && break; sleep 0.1; done
  [ -n "$id" ] || fail "no window \"$1\""
  echo "$id"
}

# Configure > Configure MAME, by its access letters.
xdotool windowactivate --sync "$main" || fail "could not activate the main window"
key alt+c
sleep 0.3
key m
dialog="$(await "Configure MAME")"
sleep 0.5
measure "$dialog"
[ "$w" = 330 ] || fail "Configure MAME is $w pixels wide, expected 330"
viewable "$title" >/dev/null && fail "the main window stayed up under Configure MAME"
# The MAME item of "Start games with", then OK.
click $((x + 10 + 8 + 12)) $((y + 6 + 34 + 10))
sleep 0.3
click $((x + 80 + 37)) $((y + 458 + 12))
for _ in $(seq 1 50); do viewable "Configure MAME" >/dev/null || break; sleep 0.1; done
viewable "Configure MAME" >/dev/null && fail "OK did not close Configure MAME"
grep -qx 'emulator=MAME' "$work/app/Zelvani.ini" || fail "OK did not store emulator=MAME: $(cat "$work/app/Zelvani.ini")"
main="$(await "$title")"
echo "MAME chosen in Configure MAME and stored"

# The first row, Enter: MAME's window comes up with the cartridge.
measure "$main"
await_mame() {  # $1: what started it; sets mame_window
  mame_window=""
  for _ in $(seq 1 200); do
    mame_window="$(xwininfo -root -tree | grep -F '"CreatiVision [crvision] - MAME' | awk '{print $1}' | head -n 1 || true)"
    [ -n "$mame_window" ] && xwininfo -id "$mame_window" 2>/dev/null | grep -q IsViewable && break
    mame_window=""
    sleep 0.1
  done
  [ -n "$mame_window" ] || fail "$1 brought up no MAME window"
  pgrep -f -- "-cart $work/ROMS/Zero Cart.bin" >/dev/null || fail "MAME runs, but not on the selected cartridge"
  echo "$1 started MAME on \"Zero Cart.bin\" (window $mame_window)"
  # The note on how to start play comes beside it; the keys stay the game's.
  for _ in $(seq 1 50); do viewable "How to play" >/dev/null && break; sleep 0.1; done
  viewable "How to play" >/dev/null || fail "no note on how to start play came with the game"
}
end_mame() {
  # MAME reads its keys once a frame: hold Escape a moment.
  xdotool windowactivate --sync "$mame_window" 2>/dev/null || true
  xdotool keydown Escape && sleep 0.3 && xdotool keyup Escape
  for _ in $(seq 1 100); do pgrep -f -- "-cart $work/ROMS/" >/dev/null || break; sleep 0.1; done
  pgrep -f -- "-cart $work/ROMS/" >/dev/null && fail "Escape did not end MAME"
  for _ in $(seq 1 50); do [ -s "$work/mame-status" ] && break; sleep 0.1; done
  [ "$(cat "$work/mame-status" 2>/dev/null)" = 0 ] || fail "MAME ended with status $(cat "$work/mame-status" 2>/dev/null) (141: killed by a write to a closed pipe)"
  rm -f "$work/mame-status"
  echo "Escape ended MAME with status 0"
}
play() {  # $1: what started it
  await_mame "$1"
  sleep 1
  end_mame
}
xdotool windowactivate --sync "$main" || fail "could not activate the main window"
click $((x + 60)) $((y + h - 370 + 8 + 2 + 16 + 8))
key Return
play "a click on row 1 and Enter"

# The front-end goes on: no box, and Enter starts MAME again.
sleep 0.5
viewable "Zelvani User Interface" >/dev/null && fail "an error box came after a clean end of MAME"
main="$(await "$title")"
xdotool windowactivate --sync "$main" || fail "could not activate the main window"
key Return
play "Enter once more"
sleep 0.5
viewable "Zelvani User Interface" >/dev/null && fail "an error box came after a clean end of MAME"

# Enter once more, then Escape in the main window: the program ends, the game goes on.
xdotool windowactivate --sync "$main" || fail "could not activate the main window"
key Return
await_mame "Enter a third time"
sleep 1
xdotool windowactivate --sync "$main" || fail "could not activate the main window"
key Escape
expect_clean_exit "$app_pid" 50
app_pid=""
if grep -qE 'AddressSanitizer|runtime error|LeakSanitizer' "$work/zelvani.log"; then fail "sanitizer report"; fi
echo "Escape ended the program with status 0"
# MAME with -verbose writes as keys come; a pipe to the ended program would kill it now.
xdotool windowactivate --sync "$mame_window" 2>/dev/null || true
for k in Up Down Left Right space x; do
  xdotool keydown "$k" && sleep 0.2 && xdotool keyup "$k"
done
sleep 1
pgrep -f -- "-cart $work/ROMS/Zero Cart.bin" >/dev/null || fail "the game ended with the program"
echo "the game goes on after the program, keys pressed in it"
cfg="$work/home/.mame/cfg/crvision.cfg"
rm -f "$cfg"
end_mame
[ -s "$cfg" ] || fail "MAME's own end saved no $cfg"
echo "MAME's own end saved its settings"
