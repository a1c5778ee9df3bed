#!/usr/bin/env bash
# Builds the studio's app (tests/consumers/studio) with no pkg-config on the PATH, checks that
# libpelindra.so's segments are aligned for 16 KB pages, and plays one frame through it.
# Usage: studio_build.sh SOURCE_DIR WORK_DIR ASSET_DIR
set -euo pipefail
source_dir=$1 work=$2 assets=$3
rm -rf "$work"
# The PATH's own folders again, each without pkg-config, in the same order (a compiler cache
# in /usr/local/bin still finds the compiler behind it).
path=""
for dir in /usr/local/bin /usr/bin /bin; do
  [ -d "$dir" ] || continue
  copy=$work/path${dir//\//-}
  mkdir -p "$copy"
  for tool in "$dir"/*; do
    name=${tool##*/}
    case $name in pkg-config | pkgconf | *-pkg-config | *-pkgconf) continue ;; esac
    ln -s "$tool" "$copy/$name"
  done
  path=${path:+$path:}$copy
done
export PATH=$path
if command -v pkg-config >/dev/null; then
  echo "pkg-config is still on the PATH"
  exit 1
fi

libdir=/usr/lib/$(gcc -print-multiarch)
cmake -S "$source_dir/tests/consumers/studio" -B "$work/build" -G Ninja --no-warn-unused-cli \
  -DPELINDRA_SOURCE="$source_dir" -DPELINDRA_ASSET_DIR="$assets" -DSTUDIO_LIBDIR="$libdir"
cmake --build "$work/build" --parallel 4

library=$work/build/pelindra/jni/libpelindra.so
aligns=$(readelf -lW "$library" | awk '$1 == "LOAD" {print $NF}' | sort -u)
echo "LOAD segments aligned to: $aligns"
if [ "$aligns" != "0x4000" ]; then
  echo "libpelindra.so is not aligned for 16 KB pages"
  exit 1
fi
"$work/build/play_one_frame" "$work/data"
