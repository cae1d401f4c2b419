#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from build/ (its
# Zelvani.ini and zelvani.txt lie there; the default ROM folder is build/ROMS/).
# With no usable display it runs on a virtual one, saves a screenshot of the
# main window to build/zelvani-screenshot.png and ends after a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

bash scripts/install-deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVANI_BUILD_TESTS=OFF
cmake --build build -j"$(nproc)" --target zelvani zelvani-scan zelvani-shot

if [ -n "${DISPLAY:-}" ] && xwininfo -root >/dev/null 2>&1; then
  cd build
  exec ./zelvani
fi

echo "No usable display: running on a virtual one for a screenshot."
work="$(mktemp -d)"
ini="$root/build/Zelvani.ini"
had_ini=0
if [ -e "$ini" ]; then had_ini=1; cp -p "$ini" "$work/Zelvani.ini.saved"; fi
xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  # The demonstration leaves the settings as it found them (a first start's
  # welcome prompt stays for the first real start).
  if [ "$had_ini" = 1 ]; then cp -p "$work/Zelvani.ini.saved" "$ini"; else rm -f "$ini"; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the descriptor.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if ! [ -s "$work/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export DISPLAY

(cd "$root/build" && exec ./zelvani) >"$work/zelvani.log" 2>&1 &
app_pid=$!

# Wait for the main window to be mapped; the splash then shows for 1.5 s,
# after which the main window is centred (and, on a first start, the welcome
# message opens over it).
title="$(bash "$root/scripts/version.sh" --window-title)"
for _ in $(seq 1 100); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "zelvani ended early:" >&2
    cat "$work/zelvani.log" >&2
    exit 1
  fi
  xwininfo -name "$title" 2>/dev/null | grep -q IsViewable && break
  sleep 0.1
done
sleep 3

# The main window's place on the screen, or the whole screen if not found.
info="$(xwininfo -name "$title" 2>/dev/null || true)"
field() { sed -n "s/.*$1: *\(-\{0,1\}[0-9]*\).*/\1/p" <<<"$info" | head -n 1; }
geometry=""
x="$(field 'Absolute upper-left X')"
y="$(field 'Absolute upper-left Y')"
if [ -n "$x" ] && [ -n "$y" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ]; then
  geometry="$x $y $(field Width) $(field Height)"
fi

shot="$root/build/zelvani-screenshot.png"
# shellcheck disable=SC2086  # the geometry is four separate numbers
"$root/build/zelvani-shot" "$shot" $geometry >/dev/null
echo "Screenshot of the main window: $shot"
sleep 2
