#!/usr/bin/env bash
# Gives libFuzzer harnesses of the fuzz preset a budget of CPU time each (default one hour),
# measured on the fuzzer process itself rather than on the wall clock, so a run at low priority
# on a busy machine still gets its full share. Then minimises the corpus kept in the tree, the
# working corpus and the finds together into a fresh folder, build/fuzz/minimised/CORPUS/, keeping
# only inputs that add coverage, ready to replace the kept corpus. Usage:
#   scripts/fuzz-cpu-hour.sh [HARNESS...]          (default: all of them, one after another)
#   FUZZ_CPU_SECONDS=600 scripts/fuzz-cpu-hour.sh picture_gif
#   FUZZ_NICE=0 scripts/fuzz-cpu-hour.sh manifest     (a fair share of the CPU, not the leftovers)
# Needs `cmake --preset fuzz && cmake --build --preset fuzz`. New inputs gather in
# build/fuzz/found/HARNESS/; failing inputs land in build/fuzz/crashes/HARNESS/ as crash-*
# (or leak-*, timeout-*, oom-*), and the script exits 1 when any did.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/fuzz/bin"
budget=${FUZZ_CPU_SECONDS:-3600}
# 19 yields to everything else; 0 takes a fair share when a run must finish in a set time.
niceness=${FUZZ_NICE:-19}
ticks=$(getconf CLK_TCK)

corpus_of() {
  case "$1" in
    package_reader) echo package ;;
    install_trailer) echo trailer ;;
    picture_*) echo "${1#picture_}" ;;
    manifest | caption | pe_signature | show_document) echo "$1" ;;
    *) echo "fuzz-cpu-hour: unknown harness '$1'" >&2; exit 2 ;;
  esac
}

kept_corpus_of() {  # the minimised corpus kept in the tree, which the replay tests read
  case "$1" in
    package_reader) echo "$root/package/fuzz/corpus" ;;
    install_trailer) echo "$root/installer/core/fuzz/corpus" ;;
    picture_*) echo "$root/player/pictures/fuzz/corpus/${1#picture_}" ;;
    manifest | caption) echo "$root/builder/fuzz/corpus/$1" ;;
    pe_signature) echo "$root/base/fuzz/corpus" ;;
    show_document) echo "$root/studio/core/fuzz/corpus" ;;
  esac
}

cpu_seconds() {  # user + system time of a live process, in whole seconds
  local fields
  fields=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null) || { echo -1; return; }
  set -- $fields
  echo $(( (${12} + ${13}) / ticks ))
}

harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(package_reader install_trailer picture_bmp picture_ico picture_jpeg picture_gif manifest caption
  pe_signature show_document)

mkdir -p "$root/build/fuzz/corpus"
[ -d "$root/build/fuzz/corpus/package" ] || "$bin/package_fuzz_seeds" "$root/build/fuzz/corpus/package"
[ -d "$root/build/fuzz/corpus/bmp" ] || "$bin/picture_fuzz_seeds" "$root/build/fuzz/corpus"

found_any=0
for h in "${harnesses[@]}"; do
  corpus="$root/build/fuzz/corpus/$(corpus_of "$h")"
  kept=$(kept_corpus_of "$h")
  minimised="$root/build/fuzz/minimised/$(corpus_of "$h")"
  found="$root/build/fuzz/found/$h"
  crashes="$root/build/fuzz/crashes/$h"
  log="$root/build/fuzz/$h.log"
  mkdir -p "$corpus" "$found" "$crashes"
  # Start from where the last long run left off.
  cp -n "$kept"/* "$corpus"/ 2>/dev/null || true
  extra=()
  [ "$h" = install_trailer ] && extra=(-max_len=2000)
  nice -n "$niceness" "$bin/${h}_fuzzer" -artifact_prefix="$crashes/" -print_final_stats=1 "${extra[@]}" "$found" "$corpus" >"$log" 2>&1 &
  pid=$!
  # With the scheduler's autogroups, nice only ranks processes within one session; lowering the
  # session's own weight is what yields the CPU to other terminals' builds and tests.
  { echo "$niceness" >"/proc/$pid/autogroup"; } 2>/dev/null || true
  used=0
  while kill -0 "$pid" 2>/dev/null; do
    used=$(cpu_seconds "$pid")
    if [ "$used" -ge "$budget" ]; then
      kill -INT "$pid"
      break
    fi
    sleep 20
  done
  status=0
  wait "$pid" || status=$?
  execs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  echo "fuzz-cpu-hour: $h: ${used} CPU-s, ${execs:-?} runs, exit $status, log $log"
  # slow-unit-* files are only inputs that took long on the wall clock, which a busy machine
  # makes common; they are kept for a look but fail nothing.
  failing=$(cd "$crashes" && ls crash-* leak-* timeout-* oom-* 2>/dev/null | tr '\n' ' ' || true)
  if [ -n "$failing" ]; then
    echo "fuzz-cpu-hour: $h FOUND inputs that fail: $failing"
    found_any=1
  fi
  rm -rf "$minimised" && mkdir -p "$minimised"
  "$bin/${h}_fuzzer" -merge=1 "${extra[@]}" "$minimised" "$kept" "$corpus" "$found" >>"$log" 2>&1
  echo "fuzz-cpu-hour: $h: minimised corpus $minimised: $(ls "$minimised" | wc -l) files (kept: $(ls "$kept" | wc -l))"
done
exit $found_any
