#!/usr/bin/env bash
# Installs the Debian packages Pelindra builds, runs and tests with (as root, or through sudo).
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libpng-dev libjpeg62-turbo-dev libzip-dev libstb-dev libpugixml-dev libsqlite3-dev libcurl4-openssl-dev libfreetype-dev fonts-liberation2
  libegl-dev libgles-dev libegl1-mesa-dev libgles2-mesa-dev libegl-mesa0 libgl1-mesa-dri
  libsdl2-dev libsdl2-mixer-dev libcairo2-dev libmp3lame-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev default-jdk-headless
  libx11-dev xvfb xauth x11-xkb-utils x11-utils xdotool imagemagick
  clang-tidy clang-format
  # clang-query holds the sources to one order of node creation (tests/layout).
  clang-tools-14
  clang-14 libclang-rt-14-dev zlib1g-dev
  # libzip's CMake package names its three tools and will not load without them.
  zipcmp zipmerge ziptool
  # The Android log sink is built and tested against Debian's liblog; a consumer built with
  # clang and libc++ is tested against the public header.
  android-liblog-dev libc++-14-dev libc++abi-14-dev
  # The JVM host shrunk and renamed with the keep rules, as an app's minified release is.
  proguard-cli
  emscripten chromium
  # The web site's pictures and compressed copies; the scripts that make them and shrink the
  # drawn pictures.
  pngquant optipng brotli python3
  # The deployment test serves the site through Debian's nginx and its precompressed copies.
  nginx libnginx-mod-http-brotli-static
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The cross compilers, ARM libraries and qemu-user for the ARM builds (tools/other-builds.sh).
bash "$(dirname "$0")/install-arm-deps.sh"
