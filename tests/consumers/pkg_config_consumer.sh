#!/usr/bin/env bash
# Builds the smallest host against an install of the game with nothing but a compiler and
# pkg-config's pelindra.pc, and plays one frame.
# Usage: pkg_config_consumer.sh PREFIX SOURCE_DIR WORK_DIR
set -euo pipefail
prefix=$1 source_dir=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
pc=$(find "$prefix" -name pelindra.pc -path '*/pkgconfig/*' | head -n 1)
[ -n "$pc" ] || { echo "no pelindra.pc under $prefix"; exit 1; }
export PKG_CONFIG_PATH=${pc%/*} PKG_CONFIG_LIBDIR=${pc%/*}
assets=$(pkg-config --variable=assetdir pelindra)
c++ -std=c++17 -o "$work/play_one_frame" "$source_dir/tests/consumers/play_one_frame.cpp" \
  "-DPELINDRA_CONSUMER_ASSETS=\"$assets\"" $(pkg-config --cflags --libs pelindra) \
  "-Wl,-rpath,$(pkg-config --variable=libdir pelindra)"
"$work/play_one_frame" "$work/data"
