#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test. The three builds (the sanitizer build with the benchmarks, the fuzz
# targets, the translator file by file) run side by side: each leaves cores
# idle at its end that the others take.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The sanitizers' redzones make each frame of the recursive readers several
# times larger than in a release build: give the deepest nesting the
# translator accepts the room it has there.
ulimit -s 32768 2>/dev/null || ulimit -s unlimited 2>/dev/null || true
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
# Fuzz targets (tests/fuzz): PELLADOR_FUZZ_SECONDS seconds each (60; 0 skips them).
# They build and run beside the sanitizer build and the file-by-file build;
# their output is printed once they end, so that the test summary closes
# the output.
fuzz_seconds=${PELLADOR_FUZZ_SECONDS:-60}
fuzz_log=$(mktemp)
plain_log=$(mktemp)
trap 'rm -f "$fuzz_log" "$plain_log"' EXIT
fuzz_pid=
if [ "$fuzz_seconds" -gt 0 ]; then
  bash tests/fuzz/run.sh "$fuzz_seconds" >"$fuzz_log" 2>&1 &
  fuzz_pid=$!
else
  echo "Fuzz targets skipped (PELLADOR_FUZZ_SECONDS=0)." >"$fuzz_log"
fi
# The unity builds can hide a missing declaration (one file's using lines
# reach the next): build the translator once file by file, unoptimized.
cmake -G Ninja -S . -B build-plain-translator -DCMAKE_BUILD_TYPE=None -DPELLADOR_TESTS=OFF -DPELLADOR_GUI=OFF -DPELLADOR_BENCH=OFF >/dev/null
cmake --build build-plain-translator --target pellador_translator -j"$(nproc)" >"$plain_log" 2>&1 &
plain_pid=$!
# The benchmarks are built here too, so that they keep compiling; they are
# measured in a Release build of their own (docs/testing.md).
bash scripts/configure.sh . build-asan -DCMAKE_BUILD_TYPE=Asan -DPELLADOR_BENCH=ON
cmake --build build-asan -j"$(nproc)"
if ! wait "$plain_pid"; then
  cat "$plain_log"
  exit 1
fi
fuzz_status=0
if [ -n "$fuzz_pid" ]; then wait "$fuzz_pid" || fuzz_status=$?; fi
cat "$fuzz_log"
[ "$fuzz_status" -eq 0 ] || exit "$fuzz_status"
# One PostgreSQL serves the whole run (the pg_fixture_start and _stop tests).
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
