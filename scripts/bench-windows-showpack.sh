#!/usr/bin/env bash
# On demand, not part of the tests: times showpack.exe under 64-bit Wine against the Linux
# showpack building the same folder of photos, and prints both wall times and their ratio
# (target: Windows <= 1.5 x Linux). The Windows time includes Wine's process start-up, in a
# prefix made beforehand and kept warm by its wineserver, as a user's console would be.
#
#   scripts/bench-windows-showpack.sh [PHOTOS [RUNS]]
#
# PHOTOS: how many 16 MP JPEG photos to generate (10); RUNS: timed runs of each, in turn (3).
# Needs scripts/build.sh to have run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
photos=${1:-10}
runs=${2:-3}
linux=$root/build/native/bin/showpack
win=$root/build/showpack-win64
for needed in "$linux" "$win/bin/showpack.exe" "$win/wine-tests/bcryptprimitives.dll" "$root/build/win32/bin/saver.scr"; do
  [ -f "$needed" ] || { echo "bench: $needed is missing: run scripts/build.sh" >&2; exit 1; }
done

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64 WINEDEBUG=-all \
  WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree,mshtml=' HOME=$work/home
cleanup() { wineserver -k 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
mkdir -p "$work/home" "$work/app" "$work/photos" "$WINEPREFIX"

echo "bench: generating $photos photos of 4608x3456" >&2
for i in $(seq 1 "$photos"); do
  # A smooth picture with some grain, different in each photo: closer to a camera's JPEG than noise.
  vips gaussnoise "$work/noise.v" 4608 3456 --mean $((100 + i)) --sigma 12
  vips linear "$work/noise.v" "$work/tint.v" "1 0.8 0.6" "$((i * 5)) 20 40"
  vips copy "$work/tint.v" "$work/photos/IMG_$i.jpg[Q=90]"
done
{ echo "[pictures]"; for i in $(seq 1 "$photos"); do echo "picture = IMG_$i.jpg"; done; } > "$work/photos/show.ini"
cp "$win/bin/showpack.exe" "$win/bin/libvips-42.dll" "$win/wine-tests/bcryptprimitives.dll" \
  "$root/build/win32/bin/saver.scr" "$work/app/"

echo "bench: making the 64-bit Wine prefix" >&2
wineserver -p
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
manifest_win=$(/usr/lib/wine/wine64 winepath -w "$work/photos/show.ini" 2>/dev/null)
out_win=$(/usr/lib/wine/wine64 winepath -w "$work/win.scr" 2>/dev/null)

seconds() { /usr/bin/time -f %e -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }; cat "$work/time"; }
run_linux() { seconds "$linux" build "$work/photos/show.ini" -o "$work/linux.scr" --player "$work/app/saver.scr"; }
run_windows() { seconds /usr/lib/wine/wine64 "$work/app/showpack.exe" build "$manifest_win" -o "$out_win"; }

run_linux >/dev/null; run_windows >/dev/null  # warm-up: caches, the prefix's first start
linux_times=() windows_times=()
for _ in $(seq 1 "$runs"); do
  linux_times+=("$(run_linux)")
  windows_times+=("$(run_windows)")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
l=$(median "${linux_times[@]}")
w=$(median "${windows_times[@]}")
echo "linux showpack:          ${linux_times[*]} s (median $l s)"
echo "showpack.exe (wine64):   ${windows_times[*]} s (median $w s)"
awk -v w="$w" -v l="$l" 'BEGIN { printf "ratio Windows/Linux:     %.2f (target <= 1.5)\n", w / l }'
