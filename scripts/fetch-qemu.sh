#!/usr/bin/env bash
# Fetches qemu-i386 from bookworm-backports' qemu-user (version 10) into build/deps/qemu/, for
# machines whose kernel cannot execute 32-bit programs: 32-bit Wine's i386 parts then run under
# it (see e2e/wine_lane.py). bookworm's own qemu 7.2 ignores MAP_FIXED_NOREPLACE and makes every
# Wine start take about a minute, so it is no substitute.
#
# The package comes through a private apt configuration under build/deps/qemu/apt, whose one
# source is the machine's own Debian entry with its suite changed to bookworm-backports: the
# machine's apt sources, lists and installed packages stay as they are. Idempotent and quiet
# once qemu-i386 is there, and where 32-bit Wine starts natively (nothing to emulate).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
dest="$root/build/deps/qemu"
qemu="$dest/qemu-i386"

if [ -x "$qemu" ]; then exit 0; fi
if [ -x /usr/lib/wine/wine ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then exit 0; fi

apt_dir="$dest/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/download"
log="$dest/fetch.log"
: > "$log"
fail() { echo "fetch-qemu: $1 (see $log)" >&2; tail -20 "$log" >&2; exit 1; }

# The first stanza of the machine's Debian deb822 entry, or its first one-line Debian entry.
source_file="$apt_dir/sources.list.d/backports.sources"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  grep -qE '^URIs:.*debian' "$f" || continue
  awk 'BEGIN { RS = ""; ORS = "\n" } NR == 1 { print; exit }' "$f" |
    sed -e 's/^Suites:.*/Suites: bookworm-backports/' -e 's/^Types:.*/Types: deb/' > "$source_file"
  break
done
if [ ! -s "$source_file" ] && [ -f /etc/apt/sources.list ]; then
  line=$(grep -E '^deb +(\[[^]]*\] +)?[a-z]+://[^ ]*debian[^ ]* +bookworm +' /etc/apt/sources.list | head -1 || true)
  if [ -n "$line" ]; then
    echo "$line" | sed -E 's/ bookworm / bookworm-backports /' > "$apt_dir/sources.list.d/backports.list"
    rm -f "$source_file"
  fi
fi
if [ ! -s "$source_file" ] && [ ! -s "$apt_dir/sources.list.d/backports.list" ]; then
  echo "fetch-qemu: no Debian entry found in /etc/apt to make a bookworm-backports entry from" >&2
  exit 1
fi

apt_options=(
  -o Dir::Etc::SourceList=/dev/null
  -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
  -o Dir::State::Lists="$apt_dir/lists"
  -o Dir::Cache="$apt_dir/cache"
  -o APT::Architectures=amd64
  -o Debug::NoLocking=1
)
echo "fetch-qemu: downloading qemu-user from bookworm-backports" >&2
apt-get "${apt_options[@]}" update >>"$log" 2>&1 || fail "apt-get update of the backports entry failed"
(cd "$apt_dir/download" && apt-get "${apt_options[@]}" download qemu-user/bookworm-backports) >>"$log" 2>&1 ||
  fail "apt-get download qemu-user/bookworm-backports failed"
deb=$(ls "$apt_dir"/download/qemu-user_*.deb | head -1)
dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$apt_dir/download" ./usr/bin/qemu-i386 >>"$log" 2>&1 ||
  fail "qemu-i386 is not in $(basename "$deb")"
version=$("$apt_dir/download/usr/bin/qemu-i386" --version | head -1)
case "$version" in
  *"version "[1-9][0-9].*) ;;
  *) fail "bookworm-backports gave $version; 10 or newer is needed" ;;
esac
mv "$apt_dir/download/usr/bin/qemu-i386" "$qemu"
rm -rf "$apt_dir"
echo "fetch-qemu: $version in $qemu" >&2
