#!/usr/bin/env bash
# Enter to MAME's window: the program with MAME chosen, Enter pressed on a
# selected row, against MAME started alone with the same arguments in the
# same folder, both timed to the map of MAME's window on a bare Xvfb (no
# window manager), taking turns for a number of rounds. Writes
# bench/RESULTS-mame.md. Goal: the program adds under 5 %.
#
# Usage: bash bench/mame_launch.sh [ROUNDS]   (default 30; installs what is missing)
# MAME's own start varies by a quarter from one run to the next, so ten
# rounds can put either side ahead by chance.
# A cartridge and a BIOS of zeros stand in for real ones (MAME warns of the
# checksum and runs them).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
rounds="${1:-30}"
mame="${ZELVANI_REAL_MAME:-/usr/games/mame}"

bash scripts/install-deps.sh bench
build="${ZELVANI_BENCH_BUILD:-$root/build-bench}"
config=(-DCMAKE_BUILD_TYPE=Release -DZELVANI_BUILD_BENCH=ON -DZELVANI_BUILD_UI=ON -DZELVANI_SANITIZE=OFF)
[ -z "${ZELVANI_BENCH_BUILD:-}" ] && config+=(-DZELVANI_BUILD_TESTS=OFF)
cmake -S . -B "$build" -G Ninja "${config[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target zelvani bench_winwait bench_enterwait

work="$(mktemp -d "${TMPDIR:-/var/tmp}/zelvani-mame-bench.XXXXXX")"
xvfb_pid="" app_pid=""
cleanup() {
  pkill -KILL -f -- "-cart $work/" 2>/dev/null || true
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/app" "$work/ROMS" "$work/bios/crvision" "$work/home"
head -c 4096 /dev/zero >"$work/ROMS/zero.bin"
head -c 2048 /dev/zero >"$work/bios/crvision/crvision.u20"
cp "$build/zelvani" "$work/app/"
printf '[Interface]\nrompath=%s/ROMS/\nfirstrun=0\nemulator=MAME\n[MAME]\nprogram=%s\nbiospath=%s/bios/\nsound=0\noptions=-video soft\n' \
  "$work" "$mame" "$work" >"$work/app/Zelvani.ini"
export HOME="$work/home"
start_load="$(cut -d' ' -f1-3 /proc/loadavg)"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb

title="$(bash scripts/version.sh --window-title)"
(cd "$work" && exec "$work/app/zelvani") >"$work/zelvani.log" 2>&1 &
app_pid=$!
for _ in $(seq 100); do xdotool search --name "^$title\$" >/dev/null 2>&1 && break; sleep 0.1; done
sleep 2.5  # the splash phase
main="$(xdotool search --name "^$title\$" | head -n1)"
height="$(xwininfo -id "$main" | sed -n 's/.*Height: *//p')"
# The first row of the list: below the menu bar, the grid at 8,8, its heading 16 px.
xdotool mousemove --window "$main" 60 $((height - 370 + 8 + 2 + 16 + 8)) click 1
sleep 0.3

game="CreatiVision [crvision] - MAME"
args=(crvision -cart "$work/ROMS/zero.bin" -rompath "$work/bios/" -window -sound none -skip_gameinfo -ui_active -video soft)
: >"$work/alone.txt"
: >"$work/front.txt"
for round in $(seq 0 "$rounds"); do
  # Round 0 warms the caches and is not kept; the order alternates.
  for k in 0 1; do
    if (( (k + round) % 2 == 0 )); then
      # MAME writes to the same standard output as the timer: keep the timer's line.
      line="$("$build/bench/bench_winwait" "$game*" 30000 0 env -C "$(dirname "$mame")" "$mame" "${args[@]}" 2>>"$work/alone.log")" \
        || { tail -n 5 "$work/alone.log" >&2; exit 1; }
      line="$(grep -E '^[0-9.]+ -?[0-9]+ [0-9]+x[0-9]+$' <<<"$line")"
      (( round > 0 )) && echo "$line" >>"$work/alone.txt"
      pkill -KILL -f -- "-cart $work/" 2>/dev/null || true
    else
      line="$("$build/bench/bench_enterwait" "$title" "$game" 30000 2>>"$work/front.log")" \
        || { tail -n 5 "$work/front.log" "$work/zelvani.log" >&2; exit 1; }
      (( round > 0 )) && echo "$line" >>"$work/front.txt"
      # The program hears of MAME's end before the next Enter.
      sleep 0.5
    fi
  done
done
end_load="$(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$work" "$root/bench/RESULTS-mame.md" "$start_load" "$end_load" "$rounds" <<'PY'
import statistics, subprocess, sys
work, out, start_load, end_load, rounds = sys.argv[1:]
def ms(name):
    return [float(l.split()[0]) for l in open(f"{work}/{name}.txt") if l.strip()]
def size(name):
    return sorted({l.split()[-1] for l in open(f"{work}/{name}.txt") if l.strip()})
alone, front = ms("alone"), ms("front")
ma, mf = statistics.median(alone), statistics.median(front)
ratio = mf / ma
cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "unknown")
version = subprocess.run(["git", "rev-parse", "--short", "HEAD"], capture_output=True, text=True).stdout.strip()
with open(out, "w") as f:
    f.write("# Enter to MAME's window\n\n")
    f.write("Written by `bash bench/mame_launch.sh`. The program with MAME chosen and a row selected, Enter\n"
            "pressed through XTest, timed to the map of MAME's window, against MAME started alone\n"
            "(fork and exec) with the same arguments in the same folder, timed from just before the\n"
            "fork to the same map. A bare Xvfb, no window manager; a 4 KiB cartridge and a BIOS of\n"
            "zeros; `-video soft`, no sound. The two take turns; a first round warms the caches.\n\n")
    f.write(f"- machine: {cpu}, load average {start_load} at the start, {end_load} at the end\n")
    f.write(f"- commit: {version}; {rounds} rounds kept\n\n")
    f.write("| | median ms | min | max | window |\n|---|---|---|---|---|\n")
    f.write(f"| MAME alone | {ma:.1f} | {min(alone):.1f} | {max(alone):.1f} | {', '.join(size('alone'))} |\n")
    f.write(f"| Enter in the program | {mf:.1f} | {min(front):.1f} | {max(front):.1f} | {', '.join(size('front'))} |\n\n")
    goal = "met" if ratio < 1.05 else "NOT met"
    f.write(f"Ratio of the medians: {ratio:.3f} (goal: under 1.05, the program adding under 5 %): {goal}.\n\n")
    paired = statistics.median(b / a for a, b in zip(alone, front))
    f.write(f"Beside it, the same rounds compared pairwise: the median of the per-round ratios is\n"
            f"{paired:.3f}, the ratio of the fastest runs {min(front) / min(alone):.3f}. MAME's own start\n"
            f"spreads from {min(alone):.0f} to {max(alone):.0f} ms here, which is why the rounds are many.\n")
print(open(out).read())
PY
