#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build, then
# the same under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test
jobs="$(nproc)"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

# The Windows build (MinGW-w64) and its tests under Wine.
bash scripts/test-windows.sh build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELVANI_SANITIZE=ON
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
(cd build-asan && ctest --output-on-failure -j"$jobs")

# Fuzzing (clang + libFuzzer): each target for a bounded time on a copy of its
# seed corpus; any finding ends the run with a failure.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZELVANI_BUILD_UI=OFF -DZELVANI_BUILD_TESTS=OFF -DZELVANI_BUILD_FUZZ=ON
cmake --build build-fuzz -j"$jobs"
fuzz_seconds="${ZELVANI_FUZZ_SECONDS:-30}"
for target in ini sort; do
  bin="build-fuzz/fuzz/fuzz_$target"
  [ -x "$bin" ] || continue
  work="$(mktemp -d)"
  cp -r fuzz/corpus/"$target"/. "$work"/
  echo "Fuzzing $target for ${fuzz_seconds}s"
  (cd "$work" && "$OLDPWD/$bin" -max_total_time="$fuzz_seconds" -print_final_stats=1 "$work" 2>&1 | tail -n 25)
  rm -rf "$work"
done
echo "Fuzzing passed"
