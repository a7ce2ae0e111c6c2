#!/usr/bin/env bash
# Cross-builds libjpeg-turbo and giflib as static Windows libraries from Debian's source
# packages: `build-win32-libs.sh` (or `win32`) for i686-w64-mingw32 into build/deps/win32,
# `build-win32-libs.sh win64` for x86_64-w64-mingw32 into build/deps/win64 (include/ and lib/).
# Idempotent and quiet: when both libraries are already there it does nothing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-win32}
case "$arch" in
  win32) host=i686-w64-mingw32 ;;
  win64) host=x86_64-w64-mingw32 ;;
  *) echo "build-win32-libs: unknown target '$arch' (win32 or win64)" >&2; exit 2 ;;
esac
prefix="$root/build/deps/$arch"
work="$root/build/deps/src"

if [ -f "$prefix/lib/libjpeg.a" ] && [ -f "$prefix/lib/libgif.a" ]; then
  exit 0
fi

mkdir -p "$prefix/lib" "$prefix/include" "$work"
log="$work/build-$arch.log"
: > "$log"
fail() { echo "build-win32-libs: $1 (see $log)" >&2; tail -20 "$log" >&2; exit 1; }

if [ ! -f "$prefix/lib/libjpeg.a" ]; then
  echo "build-win32-libs: building libjpeg-turbo for $host" >&2
  cd "$work"
  src=$(ls -d libjpeg-turbo-*/ 2>/dev/null | head -1 || true)
  if [ -z "$src" ]; then
    apt-get source -qq libjpeg-turbo >>"$log" 2>&1 || fail "apt-get source libjpeg-turbo failed"
    src=$(ls -d libjpeg-turbo-*/ | head -1)
  fi
  rm -rf "jpeg-build-$arch" && mkdir "jpeg-build-$arch"
  cmake -S "$src" -B "jpeg-build-$arch" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw.cmake" -DMINGW_TRIPLET="$host" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON \
    >>"$log" 2>&1 || fail "libjpeg-turbo configure failed"
  cmake --build "jpeg-build-$arch" --target jpeg-static >>"$log" 2>&1 || fail "libjpeg-turbo build failed"
  cp "jpeg-build-$arch/libjpeg.a" "$prefix/lib/libjpeg.a"
  cp "$src"/jpeglib.h "$src"/jmorecfg.h "$src"/jerror.h "jpeg-build-$arch/jconfig.h" "$prefix/include/"
fi

if [ ! -f "$prefix/lib/libgif.a" ]; then
  echo "build-win32-libs: building giflib for $host" >&2
  cd "$work"
  src=$(ls -d giflib-*/ 2>/dev/null | head -1 || true)
  if [ -z "$src" ]; then
    apt-get source -qq giflib >>"$log" 2>&1 || fail "apt-get source giflib failed"
    src=$(ls -d giflib-*/ | head -1)
  fi
  rm -rf "gif-build-$arch" && mkdir "gif-build-$arch"
  objs=()
  for unit in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
    $host-gcc -O2 -c "$src/$unit.c" -I"$src" -o "gif-build-$arch/$unit.o" >>"$log" 2>&1 || fail "giflib $unit.c failed"
    objs+=("gif-build-$arch/$unit.o")
  done
  $host-ar rcs "$prefix/lib/libgif.a" "${objs[@]}"
  cp "$src/gif_lib.h" "$prefix/include/"
fi
