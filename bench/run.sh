#!/usr/bin/env bash
# Zelvani UI benchmarks: prepares its own data in a temporary folder, runs every
# comparison side by side in one run, and writes bench/RESULTS.md.
#
# Usage: bash bench/run.sh        (from anywhere; installs what is missing)
#
# Builds Release binaries in build-bench/ (or in $ZELVANI_BENCH_BUILD), needs
# about 250 MB of free space in ${TMPDIR:-/var/tmp} (plus a sparse 4 GiB file)
# and takes a few minutes. Wall-clock figures are only as calm as the machine:
# the load average at the start and the end is written into the results.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

bash scripts/install-deps.sh bench

build="${ZELVANI_BENCH_BUILD:-$root/build-bench}"
config=(-DCMAKE_BUILD_TYPE=Release -DZELVANI_BUILD_BENCH=ON -DZELVANI_BUILD_UI=ON -DZELVANI_SANITIZE=OFF)
[ -z "${ZELVANI_BENCH_BUILD:-}" ] && config+=(-DZELVANI_BUILD_TESTS=OFF)
cmake -S . -B "$build" -G Ninja "${config[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target \
  zelvani zelvani-scan bench_floor bench_mkfiles bench_winwait bench_window_floor bench_window_floor_widgets crc_bench sort_bench

work="$(mktemp -d "${TMPDIR:-/var/tmp}/zelvani-bench.XXXXXX")"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
out="$work/out"
mkdir -p "$out"

scan="$build/zelvani-scan"
floor="$build/bench/bench_floor"
mkfiles="$build/bench/bench_mkfiles"

{
  echo "start_load=$(cut -d' ' -f1-3 /proc/loadavg)"
  echo "commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)$(git diff --quiet HEAD -- core platform launch cli app ui bench 2>/dev/null || echo '+local changes')"
} >"$out/env.txt"

echo "== 10,000 files of 4 to 16 KiB, warm cache"
mkdir -p "$work/small"
"$mkfiles" "$work/small" 10000 4096 16384
# The same CRC-32 as rhash for every file, before timing anything.
"$scan" --format tsv "$work/small/" >"$out/small.tsv"
rhash --crc32 -r "$work/small" >"$out/small.sfv"
# hyperfine times one command's runs in a block; when other work on the
# machine comes and goes, blocks drift apart. Five short rounds, each in a
# different order, spread the drift over all three commands alike.
small_cmds=("zelvani-scan" "$scan --format tsv $work/small/"
            "floor" "$floor $work/small"
            "rhash" "rhash --crc32 -r $work/small")
for round in 0 1 2 3 4; do
  args=()
  for k in 0 1 2; do
    i=$(( (k + round) % 3 * 2 ))
    if (( round % 2 )); then i=$(( (2 - k + round) % 3 * 2 )); fi
    args+=(-n "${small_cmds[i]}" "${small_cmds[i + 1]}")
  done
  hyperfine -N --warmup 2 --runs 6 --export-json "$out/small-$round.json" "${args[@]}"
done
# Page faults: fresh memory is a cost of its own beside the reads.
/usr/bin/time -f "%R" -o "$out/small-scan.faults" "$scan" --format tsv "$work/small/" >/dev/null
/usr/bin/time -f "%R" -o "$out/small-floor.faults" "$floor" "$work/small" >/dev/null

echo "== checksum throughput, 256 MiB"
"$build/bench/crc_bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$out/crc.json" --benchmark_out_format=json
echo "== list order, 1,000 to 100,000 rows"
"$build/bench/sort_bench" --benchmark_out="$out/sort.json" --benchmark_out_format=json

echo "== 100,000 files"
mkdir -p "$work/many"
"$mkfiles" "$work/many" 100000 64 256
hyperfine -N --warmup 1 --runs 5 --export-json "$out/many.json" \
  -n zelvani-scan "$scan --format tsv $work/many/" \
  -n floor "$floor $work/many"

echo "== one 4 GiB file"
mkdir -p "$work/huge"
# Sparse: no disk space is used, and the reads still deliver all 4 GiB.
truncate -s 4G "$work/huge/huge.bin"
# Warm, as for the small files: the first read of a hole fills the page cache
# with zero pages, which costs far more than the checksum (seconds here).
"$floor" "$work/huge" >/dev/null
/usr/bin/time -v "$scan" --format tsv "$work/huge/" >"$out/huge.tsv" 2>"$out/huge.time"
/usr/bin/time -v "$floor" "$work/huge" >/dev/null 2>"$out/huge-floor.time"
rhash --crc32 --simple "$work/huge/huge.bin" >"$out/huge.rhash"
rm -f "$work/huge/huge.bin"

echo "== start-up to main window: a bare Qt window, then an empty folder, 1,000 and 100,000 files"
# Xvfb picks a free display itself and tells us which.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
mkdir -p "$work/empty" "$work/roms1k"
"$mkfiles" "$work/roms1k" 1000 4096 16384
title="$(bash "$root/scripts/version.sh" --window-title)"
printf '%s\n' "$title" >"$out/title.txt"
prepare_app() {  # $1 = ROM folder, $2 = label
  mkdir -p "$work/app-$2"
  cp "$build/zelvani" "$work/app-$2/"
  # Not a first run, so no prompt or dialog follows the splash.
  printf '[Interface]\nrompath=%s/\nfunnymupath=./\nfirstRun=0\n' "$1" >"$work/app-$2/Zelvani.ini"
}
startup_run() {  # $1 = label, $2 = keep (0 for a warming run), $3... = program
  local label="$1" keep="$2" line
  shift 2
  if ! line=$("$build/bench/bench_winwait" "$title" 120000 300 "$@" 2>>"$out/startup-$label.log"); then
    line="failed"
    tail -n 5 "$out/startup-$label.log" >&2
  fi
  if [ "$keep" = 1 ]; then echo "$line" >>"$out/startup-$label.txt"; fi
}
prepare_app "$work/empty" empty
prepare_app "$work/roms1k" 1k
prepare_app "$work/many" 100k
# The two floors and the two small folders take turns, each round in another
# order, so drift in the machine's load falls on all four alike. Round 0
# warms the caches and is not kept.
startup_cmds=("floor" "$build/bench/bench_window_floor"
              "widgets" "$build/bench/bench_window_floor_widgets"
              "empty" "$work/app-empty/zelvani"
              "1k" "$work/app-1k/zelvani")
for round in $(seq 0 12); do
  for k in 0 1 2 3; do
    i=$(( (k + round) % 4 * 2 ))
    startup_run "${startup_cmds[i]}" $(( round > 0 )) "${startup_cmds[i + 1]}"
  done
done
for round in 0 1 2 3; do
  startup_run 100k $(( round > 0 )) "$work/app-100k/zelvani"
done

echo "end_load=$(cut -d' ' -f1-3 /proc/loadavg)" >>"$out/env.txt"
# The raw figures stay in the build folder (the data files do not).
rm -rf "$build/bench-raw"
cp -r "$out" "$build/bench-raw"
python3 bench/report.py "$build/bench-raw" "$root/bench/RESULTS.md"
echo "Results written to bench/RESULTS.md"
