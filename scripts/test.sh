#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build, then
# the same under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test
jobs="$(nproc)"

# Tests are forced on: build/ may have been configured by the run command
# without them. A run that finds no test fails; none may hang.
ctest_args=(--output-on-failure --no-tests=error --timeout 600 -j"$jobs")
# The window tests that run Debian's MAME itself (installed above).
export ZELVANI_REAL_MAME=/usr/games/mame

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVANI_BUILD_TESTS=ON -DZELVANI_WERROR=ON
cmake --build build -j"$jobs"
(cd build && ctest "${ctest_args[@]}")

# The Debian package: built from the normal build, its fields and contents
# checked, and (as root) installed with apt-get, started and purged again.
rm -rf build/package
cpack --config build/CPackConfig.cmake -B "$PWD/build/package" >build/cpack.log 2>&1 || { cat build/cpack.log; exit 1; }
bash tests/install/check_deb.sh build/package/zelvani-ui_*.deb

# The Windows build (MinGW-w64) and its tests under Wine.
bash scripts/test-windows.sh build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELVANI_SANITIZE=ON -DZELVANI_BUILD_TESTS=ON -DZELVANI_WERROR=ON
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
(cd build-asan && ctest "${ctest_args[@]}")

# Fuzzing (clang + libFuzzer): each target for a bounded time on a copy of its
# seed corpus; any finding ends the run with a failure and its input is kept
# in build-fuzz/findings/<target>/.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZELVANI_BUILD_UI=OFF -DZELVANI_BUILD_TESTS=OFF -DZELVANI_BUILD_FUZZ=ON -DZELVANI_WERROR=ON
cmake --build build-fuzz -j"$jobs"
fuzz_seconds="${ZELVANI_FUZZ_SECONDS:-30}"
for target in ini sort; do
  bin="build-fuzz/fuzz/fuzz_$target"
  [ -x "$bin" ] || continue
  work="$(mktemp -d)"
  findings="$PWD/build-fuzz/findings/$target"
  rm -rf "$findings"
  mkdir -p "$findings"
  cp -r fuzz/corpus/"$target"/. "$work"/
  echo "Fuzzing $target for ${fuzz_seconds}s"
  status=0
  (cd "$work" && "$OLDPWD/$bin" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" 2>&1 | tail -n 25) || status=$?
  rm -rf "$work"
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
    echo "Fuzzing $target found a failure; its input is kept in:" >&2
    ls -1d "$findings"/* >&2 || true
    exit 1
  fi
done
echo "Fuzzing passed"
