#!/usr/bin/env bash
# Configures and builds: native (core, tools, tests, benchmarks), win32 (the two Windows
# programs, the product, which the end-to-end tests run) and showpack-win64 (showpack.exe for
# 64-bit Windows, with the stand-in DLL its tests under Wine need).
# Assumes scripts/install-deps.sh has run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
scripts/build-win32-libs.sh win32
scripts/build-win32-libs.sh win64
for preset in native win32 showpack-win64; do
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
  fi
  cmake --build --preset "$preset" -j "$jobs"
done
