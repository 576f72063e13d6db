#!/usr/bin/env bash
# Builds the fuzz targets with clang++ and runs each for SECONDS (default 60);
# a crash, timeout or out-of-memory fails the script.
#   bash tests/fuzz/run.sh [SECONDS] [extra libFuzzer options...]
# Build folder: $PELLADOR_FUZZ_BUILD (default build-fuzz at the project root).
# Targets: $PELLADOR_FUZZ_TARGETS (default "convert script options").
# Seeds are cut from ../shared/corpus into the build folder (the options
# target's come from tests/fuzz/seeds/options); the inputs each run adds are
# kept there too, and crash inputs are written there.
#
# Now and then run the script target on large inputs with a short timeout,
# so that slow inputs show as timeouts (CI keeps its 60 s per target):
#   PELLADOR_FUZZ_SLOW=1 PELLADOR_FUZZ_TARGETS=script bash tests/fuzz/run.sh 3600
# which adds -max_len=262144 -timeout=2 to the script target's options.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
shift || true
build=$(realpath -m "${PELLADOR_FUZZ_BUILD:-build-fuzz}")
dict=$PWD/tests/fuzz/tsql.dict
corpus=${PELLADOR_CORPUS_DIR:-$PWD/../shared/corpus}
targets=${PELLADOR_FUZZ_TARGETS:-convert script options}

command -v clang++ >/dev/null || { echo "fuzz: clang++ not found" >&2; exit 1; }
bash scripts/configure.sh tests/fuzz "$build" -DCMAKE_CXX_COMPILER=clang++ -DPELLADOR_CORPUS_DIR="$corpus" >/dev/null
cmake --build "$build" -j"$(nproc)"

if [ ! -d "$build/seeds" ]; then
  if [ -d "$corpus" ]; then
    "$build/fuzz_seeds" "$corpus" "$build/seeds.tmp/convert" "$build/seeds.tmp/script"
  else
    echo "fuzz: no corpus at $corpus, starting without seeds" >&2
    mkdir -p "$build/seeds.tmp/convert" "$build/seeds.tmp/script"
  fi
  mv "$build/seeds.tmp" "$build/seeds"
fi
mkdir -p "$build/seeds/options"
cp tests/fuzz/seeds/options/* "$build/seeds/options/"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# One target's run; its exit status is the fuzzer's.
fuzz() {
  local target=$1
  shift
  mkdir -p "$build/inputs/$target" "$build/artifacts/$target"
  local options=(-timeout=10)
  case $target in
    options) options+=(-dict="$PWD/tests/fuzz/options.dict") ;;
    *) options+=(-dict="$dict") ;;
  esac
  if [ "$target" = script ] && [ -n "${PELLADOR_FUZZ_SLOW:-}" ]; then
    options+=(-max_len=262144 -timeout=2)
  fi
  # From the build folder: -jobs writes its fuzz-N.log files there.
  (cd "$build" && ./"fuzz_$target" "inputs/$target" "seeds/$target" \
    "${options[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/$target/" -print_final_stats=1 "$@") > "$build/fuzz_$target.log" 2>&1
}

# With a core for each and no options of the caller's (-jobs, -workers), the
# targets run side by side, each still for the whole time; else one after
# another. The fuzzer's running lines go to a log; its summary, or on failure
# the end of the log with the finding, is printed, target by target.
count=$(wc -w <<< "$targets")
declare -A result
if [ $# -eq 0 ] && [ "$(nproc)" -gt "$count" ]; then
  declare -A pid
  for target in $targets; do
    fuzz "$target" "$@" &
    pid[$target]=$!
  done
  for target in $targets; do
    if wait "${pid[$target]}"; then result[$target]=0; else result[$target]=1; fi
  done
else
  for target in $targets; do
    if fuzz "$target" "$@"; then result[$target]=0; else result[$target]=1; fi
  done
fi
status=0
for target in $targets; do
  echo "fuzz_$target: ${seconds}s"
  log=$build/fuzz_$target.log
  if [ "${result[$target]}" = 0 ]; then
    grep -E '^(stat::|Done )' "$log" || true
  else
    status=1
    tail -n 60 "$log"
  fi
done
exit $status
