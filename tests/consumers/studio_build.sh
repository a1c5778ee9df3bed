#!/usr/bin/env bash
# Builds the studio's app (tests/consumers/studio) with no pkg-config on the PATH, checks that
# libpelindra.so's segments are aligned for 16 KB pages, and plays one frame through it.
# Usage: studio_build.sh SOURCE_DIR WORK_DIR ASSET_DIR
set -euo pipefail
source_dir=$1 work=$2 assets=$3
rm -rf "$work"
source "$(dirname "$0")/without_pkg_config.sh"
hide_pkg_config "$work"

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
