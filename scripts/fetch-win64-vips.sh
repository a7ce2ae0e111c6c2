#!/usr/bin/env bash
# Fetches the prebuilt Windows libvips that showpack.exe links against, from the npm registry:
# @img/sharp-libvips-win32-x64 (the DLL, its import library, glibconfig.h) and
# @img/sharp-libvips-dev (headers and the vips8 C++ wrapper sources), both at one pinned
# version, each checked against its published sha512 before it is unpacked into
# build/deps/vips-win64/{win32-x64,dev}, with build/deps/vips-win64/include holding only vips/.
# Idempotent and quiet: when both packages are unpacked it does nothing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
version=1.3.3
# `npm view @img/PACKAGE@1.3.3 dist.integrity`
declare -A integrity=(
  [win32-x64]='sha512-+fifUVFjUSDG0J9GU4oGHVy2XkzPQr4ho0IyWGqn9UVwi087zMjiq8vknVjg09cybjgrVWsFsajUJCe4Wmf0hA=='
  [dev]='sha512-syHhSsbBWUnxSew+Cj2455Dwlp4FbaT+POspRb8KEfqRitbfzDU+Dc08tKDXjhqQNGriQeOq0MNifFydHj8XCA=='
)
dest="$root/build/deps/vips-win64"

for flavour in win32-x64 dev; do
  target="$dest/$flavour"
  [ -f "$target/.version-$version" ] && continue
  echo "fetch-win64-vips: fetching @img/sharp-libvips-$flavour@$version" >&2
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && npm pack --silent "@img/sharp-libvips-$flavour@$version" >/dev/null)
  tarball=$(ls "$work"/*.tgz)
  actual="sha512-$(openssl dgst -sha512 -binary "$tarball" | base64 -w0)"
  if [ "$actual" != "${integrity[$flavour]}" ]; then
    echo "fetch-win64-vips: $(basename "$tarball") does not match its published integrity" >&2
    echo "  expected ${integrity[$flavour]}" >&2
    echo "  got      $actual" >&2
    exit 1
  fi
  rm -rf "$target" && mkdir -p "$target"
  tar -xzf "$tarball" -C "$target" --strip-components=1
  touch "$target/.version-$version"
  rm -rf "$work"
  trap - EXIT
done

# Only vips/ of the dev package's include folder: the rest holds other libraries' headers
# (mozjpeg's jpeglib.h among them) that must not shadow the project's own.
if [ ! -e "$dest/include/vips" ]; then
  mkdir -p "$dest/include"
  ln -s ../dev/include/vips "$dest/include/vips"
fi
