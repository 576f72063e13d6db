#!/usr/bin/env bash
# Configures a build folder for Ninja with unity builds (each target's sources
# compiled in batches, which makes a clean build several times faster):
#   bash scripts/configure.sh SOURCE BUILD [cmake options...]
# A folder configured earlier with another generator loses its cache first.
set -euo pipefail
source=$1 build=$2
shift 2
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -G Ninja -S "$source" -B "$build" -DCMAKE_UNITY_BUILD=ON "$@"
