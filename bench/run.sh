#!/usr/bin/env bash
# Zelvani UI benchmarks: prepares its own data in a temporary folder, runs every
# comparison side by side in one run, and writes bench/RESULTS.md.
# Usage: bash bench/run.sh        (from anywhere; installs what is missing)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

bash scripts/install-deps.sh bench

build="$root/build-bench"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELVANI_BUILD_BENCH=ON -DZELVANI_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

work="$(mktemp -d "${TMPDIR:-/var/tmp}/zelvani-bench.XXXXXX")"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
out="$work/out"
mkdir -p "$out"

scan="$build/zelvani-scan"
floor="$build/bench/bench_floor"
mkfiles="$build/bench/bench_mkfiles"

echo "== 10,000 files of 4 to 16 KiB, warm cache"
mkdir -p "$work/small"
"$mkfiles" "$work/small" 10000 4096 16384
hyperfine -N --warmup 3 --runs 20 --export-json "$out/small.json" \
  -n zelvani-scan "$scan --format tsv $work/small/" \
  -n floor "$floor $work/small" \
  -n rhash "rhash --crc32 -r $work/small"

echo "== checksum throughput, 256 MiB"
"$build/bench/crc_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json --benchmark_out="$out/crc.json" --benchmark_out_format=json >/dev/null
echo "== list order, 1,000 to 100,000 rows"
"$build/bench/sort_bench" --benchmark_format=json --benchmark_out="$out/sort.json" --benchmark_out_format=json >/dev/null

echo "== 100,000 files"
mkdir -p "$work/many"
"$mkfiles" "$work/many" 100000 64 256
hyperfine -N --warmup 1 --runs 5 --export-json "$out/many.json" \
  -n zelvani-scan "$scan --format tsv $work/many/" \
  -n floor "$floor $work/many"

echo "== one 4 GiB file"
mkdir -p "$work/huge"
truncate -s 4G "$work/huge/huge.bin"
/usr/bin/time -v "$scan" --format tsv "$work/huge/" >"$out/huge.tsv" 2>"$out/huge.time"
rhash --crc32 --simple "$work/huge/huge.bin" >"$out/huge.rhash"
rm -f "$work/huge/huge.bin"

echo "== start-up to main window, 1,000 and 100,000 files"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
mkdir -p "$work/roms1k"
"$mkfiles" "$work/roms1k" 1000 4096 16384
startup_run() {  # $1 = ROM folder, $2 = label, $3 = run number
  local app="$work/app-$2"
  mkdir -p "$app"
  cp "$build/zelvani" "$app/"
  printf '[Interface]\nrompath=%s/\nfunnymupath=./\nfirstRun=0\n' "$1" >"$app/Zelvani.ini"
  local t0 t1
  t0=$(date +%s%N)
  DISPLAY="$display" /usr/bin/time -v "$app/zelvani" 2>"$out/startup-$2-$3.time" &
  local pid=$!
  until DISPLAY="$display" xwininfo -name "Zelvani User Interface v1.12" 2>/dev/null | grep -q IsViewable; do
    sleep 0.005
    if (( $(date +%s%N) - t0 > 120000000000 )); then echo "window never shown" >&2; break; fi
  done
  t1=$(date +%s%N)
  echo $(( (t1 - t0) / 1000000 )) >"$out/startup-$2-$3.ms"
  sleep 0.3
  pkill -TERM -f "^$app/zelvani" || true
  wait "$pid" 2>/dev/null || true
}
for i in 1 2 3 4 5; do startup_run "$work/roms1k" 1k "$i"; done
for i in 1 2 3; do startup_run "$work/many" 100k "$i"; done

python3 bench/report.py "$out" "$root/bench/RESULTS.md"
echo "Results written to bench/RESULTS.md"
