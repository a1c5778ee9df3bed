#!/usr/bin/env bash
# Builds an app with clang and libc++ (the NDK's pair) against the C entry header and links it
# to the libpelindra.so this build made with its own compiler and standard library; then plays
# one frame. Only plain types cross the header, so nothing of either standard library is asked
# of the other.
# Usage: libcxx_consumer.sh SOURCE_DIR LIBRARY ASSET_DIR WORK_DIR
set -euo pipefail
source_dir=$1 library=$2 assets=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
clang=$(command -v clang++-14 || command -v clang++)
"$clang" -std=c++17 -stdlib=libc++ -Wall -Wextra -Werror -I "$source_dir/include" \
  -o "$work/libcxx_consumer" "$source_dir/tests/consumers/libcxx_consumer.cpp" \
  "$library" "-Wl,-rpath,$(dirname "$library")"
# The app really runs on libc++, and the library on the other one. grep reads all of ldd's
# lines: with -q it would stop at the first match and ldd, cut off, would fail the pipe.
ldd "$work/libcxx_consumer" | grep 'libc++.so' >/dev/null || { echo "the app is not on libc++"; exit 1; }
"$work/libcxx_consumer" "$assets" "$work/data"
