#!/usr/bin/env bash
# Fresh machine: install what is needed and build the release programs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPELLADOR_TESTS=OFF
cmake --build build -j"$(nproc)"
