#!/usr/bin/env bash
# Builds the Release configuration guided by a profile:
#   bash scripts/build-release.sh BUILD [cmake options...]
# First a build of the console program that records what runs; it converts
# the routine cases of tests/cases (the conversions are thrown away); then
# the whole build again from that record. The output of the programs is the
# same as a plain Release build's.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
shift
mkdir -p "$build"
profile=$(cd "$build" && pwd)/pgo-data
rm -rf "$profile"
bash scripts/configure.sh . "$build" -DCMAKE_BUILD_TYPE=Release -DPELLADOR_PGO=generate -DPELLADOR_PGO_DIR="$profile" "$@"
cmake --build "$build" -j"$(nproc)" --target KORVELT
# The cases, one script: each routine ends its batch.
training=$build/pgo-training
mkdir -p "$training"
find tests/cases -name '*.sql' ! -name '*.pg.sql' | LC_ALL=C sort | while read -r f; do
  cat "$f"
  printf '\nGO\n'
done >"$training/cases.sql"
"$build/KORVELT" --src="$training/cases.sql" --dest="$training/cases_pg.sql" --logfile="$training/cases.log" --silent
bash scripts/configure.sh . "$build" -DCMAKE_BUILD_TYPE=Release -DPELLADOR_PGO=use -DPELLADOR_PGO_DIR="$profile" "$@"
cmake --build "$build" -j"$(nproc)"
