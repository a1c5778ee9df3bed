#!/usr/bin/env bash
# Installs what the ARM builds need (as root, or through sudo): Debian's cross compilers for
# 64-bit (aarch64) and 32-bit (armhf) ARM, the game's libraries for both from Debian's multiarch
# packages, and qemu-user to run the tests built for them.
set -euo pipefail
arches=(arm64 armhf)
libraries=(
  libpng-dev libjpeg62-turbo-dev libzip-dev libstb-dev libpugixml-dev libsqlite3-dev
  libcurl4-openssl-dev libfreetype-dev zlib1g-dev libegl-dev libgles-dev
  libsdl2-dev libsdl2-mixer-dev libcairo2-dev libmp3lame-dev libgtest-dev libgmock-dev
  # pkg-config for the triple (<triple>-pkg-config), which reads only the triple's .pc files.
  pkgconf
  # SDL_mixer's MIDI wants one of two JACKs; apt takes this one for the build machine's own, and
  # a library of the other kind for ARM would not install beside it.
  libjack-dev
)
packages=(g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user-static)
for arch in "${arches[@]}"; do
  for library in "${libraries[@]}"; do packages+=("$library:$arch"); done
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0
added=0
for arch in "${arches[@]}"; do
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    $sudo dpkg --add-architecture "$arch"
    added=1
  fi
done
# The package lists know the new architectures only once read again.
((added)) && $sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
  { $sudo apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; }
