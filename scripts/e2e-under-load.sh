#!/usr/bin/env bash
# Runs the end-to-end suite several times in a row while stress-ng keeps every core busy, to
# show that no case depends on the machine being idle. Usage: e2e-under-load.sh [RUNS] [WORD...]
# (RUNS defaults to 5; WORDs select case files as in e2e/run.py). Stops at the first red run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=${1:-5}
shift || true
stress-ng --cpu "$(nproc)" --timeout 0 --quiet &
stress=$!
trap 'kill $stress 2>/dev/null; wait $stress 2>/dev/null || true' EXIT
for run in $(seq 1 "$runs"); do
  started=$(date +%s)
  python3 e2e/run.py "$@" > "build/e2e-under-load-$run.log" 2>&1 || {
    echo "e2e-under-load: run $run of $runs failed (build/e2e-under-load-$run.log):"
    grep '^e2e:' "build/e2e-under-load-$run.log"
    exit 1
  }
  echo "e2e-under-load: run $run of $runs: $(tail -1 "build/e2e-under-load-$run.log" | sed 's/^e2e: //') in $(( $(date +%s) - started )) s"
done
