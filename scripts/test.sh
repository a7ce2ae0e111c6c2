#!/usr/bin/env bash
# Sets everything up and runs every test: the native unit tests, the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows release zip
# (scripts/package.sh) and the end-to-end tests of the Windows programs under Wine, the zip's
# showpack.exe among them. Exits non-zero when anything fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
scripts/build.sh
ctest --preset native
if [ ! -f build/asan/build.ninja ]; then
  cmake --preset asan >/dev/null
fi
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan
scripts/package.sh
python3 e2e/run.py
