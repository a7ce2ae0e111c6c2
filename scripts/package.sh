#!/usr/bin/env bash
# Writes the Windows release, dist/glimmer-VERSION-windows-x64.zip: GlimmerStudio.exe and
# showpack.exe with libvips-42.dll, saver.scr and setup.exe, the users' guide and the licences of what they
# carry. VERSION is the CMake project version. Needs scripts/build.sh to have run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

showpack_bin=build/showpack-win64/bin
player_bin=build/win32/bin
vips=build/deps/vips-win64
for needed in "$showpack_bin/GlimmerStudio.exe" "$showpack_bin/showpack.exe" "$showpack_bin/libvips-42.dll" "$player_bin/saver.scr" "$player_bin/setup.exe"; do
  [ -f "$needed" ] || { echo "package: $needed is missing: run scripts/build.sh" >&2; exit 1; }
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/showpack-win64/CMakeCache.txt)
[ -n "$version" ] || { echo "package: no project version in build/showpack-win64/CMakeCache.txt" >&2; exit 1; }
package_version=$(node -p 'require(process.argv[1]).version' "$root/$vips/win32-x64/package.json")
vips_version=$(node -p 'require(process.argv[1]).vips' "$root/$vips/win32-x64/versions.json")
jpeg_source=$(ls -d build/deps/src/libjpeg-turbo-*/ | head -1)
gif_source=$(ls -d build/deps/src/giflib-*/ | head -1)

name="glimmer-$version-windows-x64"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder="$stage/$name"
mkdir -p "$folder/LICENSES"
cp "$showpack_bin/GlimmerStudio.exe" "$showpack_bin/showpack.exe" "$showpack_bin/libvips-42.dll" "$player_bin/saver.scr" "$player_bin/setup.exe" "$folder/"
fill() {
  sed -e "s/@VERSION@/$version/g" -e "s/@VIPS_VERSION@/$vips_version/g" -e "s/@PACKAGE_VERSION@/$package_version/g" "$1" |
    sed 's/$/\r/' > "$2"  # Notepad-friendly line ends
}
fill release/windows/README.txt "$folder/README.txt"
licences="$folder/LICENSES"
fill release/windows/LIBVIPS-NOTICE.txt "$licences/libvips-NOTICE.txt"
cp "$vips/win32-x64/README.md" "$licences/libvips-README.md"
cp "$vips/win32-x64/versions.json" "$licences/libvips-versions.json"
cp /usr/share/common-licenses/LGPL-2.1 "$licences/LGPL-2.1.txt"
cp /usr/share/common-licenses/LGPL-3 "$licences/LGPL-3.0.txt"
cp "$jpeg_source/LICENSE.md" "$licences/libjpeg-turbo-LICENSE.md"
cp "$jpeg_source/README.ijg" "$licences/libjpeg-turbo-README.ijg"
cp "$gif_source/COPYING" "$licences/giflib-COPYING.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$licences/mingw-w64-runtime-copyright.txt"

mkdir -p dist
rm -f "dist/$name.zip"
(cd "$stage" && zip -qr -X "$root/dist/$name.zip" "$name")
echo "package: dist/$name.zip"
