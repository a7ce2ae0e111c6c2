#!/usr/bin/env bash
# Configures and builds: native (core, tools, tests, benchmarks), win32 (the two Windows
# programs, the product) and win64 (the same programs for x86-64, which the end-to-end tests run
# where the kernel cannot execute 32-bit programs and so 32-bit Wine cannot start).
# Assumes scripts/install-deps.sh has run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
scripts/build-win32-libs.sh win32
scripts/build-win32-libs.sh win64
for preset in native win32 win64; do
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
  fi
  cmake --build --preset "$preset" -j "$jobs"
done
