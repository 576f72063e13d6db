#!/usr/bin/env bash
# Fresh machine: install what is needed, build, and convert the sample script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build-release.sh build -DPELLADOR_TESTS=OFF -DPELLADOR_BENCH=OFF
./build/KORVELT --src=samples/sample.sql --dest=build/sample_pg.sql --logfile=build/sample.log
echo "Converted script: build/sample_pg.sql (log: build/sample.log)"
