#!/usr/bin/env bash
# Builds everything, generates the demo show's files, packs them into a player file with
# showpack and plays the shipped 32-bit player full-screen under Wine (on $DISPLAY, or on a
# private Xvfb when there is none), saving screenshots. Everything it starts is ended when it is
# done.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh
scripts/build.sh

demo="$root/build/demo"
rm -rf "$demo/files" "$demo/screenshots"
mkdir -p "$demo"
echo "demo: drawing the demo pictures and melody into $demo/files"
build/native/bin/demogen "$demo/files" >/dev/null
echo "demo: packing the show"
build/native/bin/showpack build "$demo/files/show.ini" -o "$demo/GlimmerDemo.scr" --player build/win32/bin/saver.scr

status=0
python3 e2e/play_show.py "$demo/GlimmerDemo.scr" "$demo/screenshots" || status=$?
echo
echo "demo: show file:   $demo/GlimmerDemo.scr"
echo "demo: its files:   $demo/files"
if [ $status -eq 0 ]; then
  echo "demo: screenshots: $demo/screenshots"
elif [ $status -eq 3 ]; then
  echo "demo: the show was built but not played: 32-bit Wine cannot run on this machine (see above)" >&2
fi
exit $status
