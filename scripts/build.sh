#!/usr/bin/env bash
# Configures and builds: native (core, tools, tests, benchmarks) and win32 (the two Windows
# programs, the product, which the end-to-end tests run).
# Assumes scripts/install-deps.sh has run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
scripts/build-win32-libs.sh win32
for preset in native win32; do
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
  fi
  cmake --build --preset "$preset" -j "$jobs"
done
