#!/usr/bin/env bash
# Installs everything the project needs on a Debian 12 machine: Debian's packages, the prebuilt
# Windows libvips that showpack.exe links against (scripts/fetch-win64-vips.sh), and where the
# kernel cannot execute 32-bit programs, qemu-i386 for 32-bit Wine (scripts/fetch-qemu.sh).
# Idempotent: when everything is present it does nothing and prints nothing.
set -euo pipefail

packages=(
  cmake g++ clang ninja-build pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev libjpeg-dev libgif-dev
  libvips-dev libvips-tools time
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 mingw-w64 mingw-w64-tools nasm
  wine wine32:i386 wine64 xvfb xauth x11-xserver-utils xdotool imagemagick fonts-wine sox
  # 32-bit Wine's X11 driver loads libXinerama at run time to see more than one monitor.
  libxinerama1:i386
  dpkg-dev stress-ng osslsigncode openssl
  # The release is a zip.
  zip unzip
  # Fonts the caption tests draw with: DejaVu Sans for Latin, Greek, Cyrillic, Arabic and
  # Hebrew; WenQuanYi Zen Hei for Chinese and Japanese.
  fonts-dejavu-core fonts-wqy-zenhei
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done

# The Windows libvips comes from the npm registry. A machine whose Node.js came with its own npm
# (NodeSource's package) cannot take Debian's npm beside it.
if ! command -v npm >/dev/null; then missing+=(npm); fi

need_i386=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then need_i386=1; fi

# Source entries are needed for `apt-get source` of the libraries we cross-build.
need_src=0
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_src=1
fi

if [ ${#missing[@]} -eq 0 ] && [ $need_i386 -eq 0 ] && [ $need_src -eq 0 ]; then
  "$(dirname "$0")/fetch-win64-vips.sh"
  exec "$(dirname "$0")/fetch-qemu.sh"
fi

echo "install-deps: installing ${missing[*]:-source entries}" >&2
if [ $need_i386 -eq 1 ]; then "${sudo_cmd[@]}" dpkg --add-architecture i386; fi
if [ $need_src -eq 1 ]; then
  # Copy the machine's own Debian entries with the type changed; no host name is written here.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    grep -q 'debian' "$f" || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" | "${sudo_cmd[@]}" tee "/etc/apt/sources.list.d/project-src-$(basename "$f")" >/dev/null
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | grep debian | sed 's/^deb /deb-src /' |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/project-src.list >/dev/null || true
  fi
fi
export DEBIAN_FRONTEND=noninteractive
apt_lock=(-o DPkg::Lock::Timeout=600)
"${sudo_cmd[@]}" apt-get "${apt_lock[@]}" update -qq
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get "${apt_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
"$(dirname "$0")/fetch-win64-vips.sh"
exec "$(dirname "$0")/fetch-qemu.sh"
