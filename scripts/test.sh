#!/usr/bin/env bash
# Sets everything up and runs every test: the native unit tests, the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows release zip
# (scripts/package.sh) and the end-to-end tests of the Windows programs under Wine, the zip's
# showpack.exe among them. Exits non-zero when anything fails, naming what failed.
#
# Once the three builds are done, two lanes run side by side: the unit tests and the sanitizer
# build with its tests (all CPU), and the zip with the end-to-end tests (much of it waiting on
# Wine's windows, which e2e-under-load.sh shows is safe beside a busy CPU). Each lane's output
# goes to build/lanes/LANE.log and is printed when the lane ends; every step's time is printed.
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

mkdir -p build/lanes
lanes=(unit windows)
pids=()
for lane in "${lanes[@]}"; do
  "${lane}_lane" >"build/lanes/$lane.log" 2>&1 &
  pids+=($!)
done
failed=()
for i in "${!lanes[@]}"; do
  lane=${lanes[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  echo "=== test: lane '$lane' (build/lanes/$lane.log) ==="
  cat "build/lanes/$lane.log"
  [ "$status" -eq 0 ] || failed+=("$lane (exit $status)")
done

echo "test: whole run took $(( $(date +%s) - started )) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "test: FAILED: ${failed[*]}; see the lanes' steps above" >&2
  exit 1
fi
echo "test: every lane passed"
