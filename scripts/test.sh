#!/usr/bin/env bash
# Sets everything up and runs every test: the native unit tests, the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows release zip
# (scripts/package.sh) and the end-to-end tests of the Windows programs under Wine, the zip's
# showpack.exe among them. Exits non-zero when anything fails, naming what failed.
#
# Once the three builds are done, two lanes run one after the other: the unit tests and the
# sanitizer build with its tests, then the zip with the end-to-end tests. They stay apart because
# the end-to-end cases time the programs' answers (the Studio's 100 ms, the password dialog), and
# a sanitizer build on both cores beside them makes those fail. A failed lane does not stop the
# other; every step's time is printed, and the run ends naming each lane and step that failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
started=$(date +%s)

# Runs a step, printing how long it took; its status is the step's.
timed() {
  local name=$1 start status=0
  shift
  start=$(date +%s)
  "$@" || status=$?
  echo "test: $name took $(( $(date +%s) - start )) s$([ "$status" -eq 0 ] || echo ", FAILED (exit $status)")"
  return "$status"
}

asan_build() {
  if [ ! -f build/asan/build.ninja ]; then
    cmake --preset asan >/dev/null
  fi
  cmake --build --preset asan -j "$(nproc)"
}

unit_lane() {
  timed "native unit tests" ctest --preset native &&
    timed "asan build" asan_build &&
    timed "asan unit tests" ctest --preset asan
}

windows_lane() {
  timed "package" scripts/package.sh &&
    timed "e2e under Wine" python3 e2e/run.py
}

timed "install-deps" scripts/install-deps.sh
timed "builds (native, win32, showpack-win64)" scripts/build.sh

failed=()
for lane in unit windows; do
  echo "=== test: lane '$lane' ==="
  status=0
  "${lane}_lane" || status=$?
  [ "$status" -eq 0 ] || failed+=("$lane (exit $status)")
done

echo "test: whole run took $(( $(date +%s) - started )) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "test: FAILED: ${failed[*]}; see the lanes' steps above" >&2
  exit 1
fi
echo "test: every lane passed"
