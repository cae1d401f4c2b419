#!/usr/bin/env bash
# Makes docs/screenshot-main.png, the AppStream screenshot: the built program
# on a virtual display (Xvfb) over a ROM folder of stand-in files that the
# catalogue identifies, one row selected, taken with the run command's
# screenshot helper (build/zelvani-shot). Needs a build with zelvani,
# zelvani-scan, zelvani-shot and zelvani-input, and python3.
# Usage: tools/make_screenshot.sh [OUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="${1:-$root/docs/screenshot-main.png}"
for f in zelvani zelvani-scan zelvani-shot zelvani-input; do
  [ -x "build/$f" ] || { echo "build/$f is missing: build it first" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Stand-in ROM files: filler bytes whose last four make the CRC-32 of a
# catalogue entry (the catalogue tells the program nothing else).
mkdir -p "$work/app" "$work/ROMS"
cp build/zelvani "$work/app/"
printf '[Interface]\nrompath=%s/ROMS/\nfunnymupath=%s/\nfirstrun=0\n' "$work" "$work" >"$work/app/Zelvani.ini"
build/zelvani-scan --catalogue --format tsv | python3 -c '
import sys, zlib
tbl = []
for i in range(256):
    c = i
    for _ in range(8):
        c = (c >> 1) ^ (0xEDB88320 if c & 1 else 0)
    tbl.append(c)
top = {t >> 24: i for i, t in enumerate(tbl)}
def forge(prefix, crc):
    reg = crc ^ 0xFFFFFFFF
    for _ in range(4):  # run the register back over four unknown bytes
        i = top[reg >> 24]
        reg = ((reg ^ tbl[i]) << 8 & 0xFFFFFFFF) | i
    tail = (reg ^ zlib.crc32(prefix) ^ 0xFFFFFFFF).to_bytes(4, "little")
    assert zlib.crc32(prefix + tail) == crc
    return prefix + tail
rows = [l.rstrip("\n").split("\t") for l in sys.stdin][1:]
files = {"1": "airsea.bin", "2": "astropin.bin", "3": "autochase.bin", "7": "chopper.bin",
         "8": "crazychi.bin", "10": "deepsea.bin", "12": "locomot.bin", "15": "planetd.bin",
         "18": "sonicinv.bin", "21": "tankatk.bin", "23": "tennis.bin", "44": "blocks.bin"}
for r in rows:
    if r[0] in files:
        data = forge(("stand-in for " + r[1]).encode(), int(r[-1], 16))
        open(sys.argv[1] + "/" + files[r[0]], "wb").write(data)
' "$work/ROMS"
printf 'not in the catalogue' >"$work/ROMS/homebrew.bin"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
(cd "$work" && exec "$work/app/zelvani") >"$work/zelvani.log" 2>&1 &
app_pid=$!

# After the splash the main window is centred on the screen.
title="$(bash "$root/scripts/version.sh" --window-title)"
field() { sed -n "s/.*$1: *\\(-\\{0,1\\}[0-9]*\\).*/\\1/p" <<<"$info" | head -n 1; }
for _ in $(seq 1 150); do
  info="$(xwininfo -name "$title" 2>/dev/null || true)"
  x="$(field 'Absolute upper-left X')"; y="$(field 'Absolute upper-left Y')"
  w="$(field Width)"; h="$(field Height)"
  [ -n "$w" ] && [ "$x" = $(((1024 - w) / 2)) ] && [ "$y" = $(((768 - h) / 2)) ] && break
  sleep 0.1
done
# Select the fifth row (the grid sits at 8,8 of the client area, rows 16 px).
build/zelvani-input "click=$((x + 60)),$((y + h - 370 + 8 + 2 + 16 + 16 * 4 + 8))" >/dev/null
sleep 1
build/zelvani-shot "$out" "$x" "$y" "$w" "$h"
