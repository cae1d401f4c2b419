# Sourced by the end-to-end tests: a virtual display with the openbox window
# manager (so windows have real frames), and questions about its windows.
# The caller defines $work and $app_pid (the program under test, once
# started), and calls stop_app and stop_x_session at exit.

# A failure: the message and the program's output, then exit 1. A caller with
# more to show defines its own after sourcing this.
fail() {
  echo "FAIL: $*" >&2
  if [ -f "$work/zelvani.log" ]; then echo "--- program output:" >&2; cat "$work/zelvani.log" >&2; fi
  exit 1
}

# Ends the program under test, if it was started.
stop_app() {
  if [ -n "${app_pid:-}" ]; then kill -KILL "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
}

# Starts Xvfb (1024x768) and openbox; exports DISPLAY.
start_x_session() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
  DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  export DISPLAY

  HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
    || { cat "$work/openbox.log" >&2; fail "openbox did not start"; }
}

# Ends openbox and Xvfb, whatever start_x_session got to.
stop_x_session() {
  if [ -n "${wm_pid:-}" ]; then kill "$wm_pid" 2>/dev/null || true; wait "$wm_pid" 2>/dev/null || true; fi
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
}

# After the key that should end the program: process $1 gone within $2
# tenths of a second, with status 0.
expect_clean_exit() {
  local pid="$1" tenths="$2" status=0
  for _ in $(seq 1 "$tenths"); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "Escape did not end the program"
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "the program ended with status $status"
}

# The id of a viewable window named exactly $1 (hidden windows may share the name).
viewable() {
  local id
  for id in $(xwininfo -root -tree | grep -F "\"$1\": (" | awk '{print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && { echo "$id"; return 0; }
  done
  return 1
}
# Window $1's client area (x y w h) and outer rectangle, frame included (ox oy ow oh).
measure() {
  local info l r t b
  info="$(xwininfo -id "$1")" || fail "window $1 is gone"
  field() { sed -n "s/.*$1: *\\(-\\{0,1\\}[0-9]*\\).*/\\1/p" <<<"$info" | head -n 1; }
  x="$(field 'Absolute upper-left X')"
  y="$(field 'Absolute upper-left Y')"
  w="$(field Width)"
  h="$(field Height)"
  IFS=', ' read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p'; echo)
  ox=$((x - ${l:-0})) oy=$((y - ${t:-0})) ow=$((w + ${l:-0} + ${r:-0})) oh=$((h + ${t:-0} + ${b:-0}))
}


# Waits for the main window named $1 of program $app_pid to come up and, once
# the splash phase is over, to stand centred on the 1024x768 screen by its
# frame; sets $main (and measure's variables). Fails when it never appears.
await_centred_main() {
  main=""
  for _ in $(seq 1 150); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended by itself"
    main="$(viewable "$1")" && break
    sleep 0.1
  done
  [ -n "$main" ] || fail "no window \"$1\""
  for _ in $(seq 1 150); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended by itself"
    measure "$main"
    [ "$ox" = $(((1024 - ow) / 2)) ] && [ "$oy" = $(((768 - oh) / 2)) ] && return 0
    sleep 0.1
  done
  return 0
}
