#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Asan -DPELLADOR_BENCH=ON
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Fuzz targets (tests/fuzz): opt in with PELLADOR_FUZZ_SECONDS=N, N seconds each.
fuzz_seconds=${PELLADOR_FUZZ_SECONDS:-0}
[ "$fuzz_seconds" -gt 0 ] || echo "Fuzz targets skipped: set PELLADOR_FUZZ_SECONDS=60 to run them."
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
if [ "$fuzz_seconds" -gt 0 ]; then
  bash tests/fuzz/run.sh "$fuzz_seconds"
fi
