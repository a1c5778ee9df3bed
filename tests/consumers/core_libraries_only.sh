#!/usr/bin/env bash
# Builds the app that includes the game's tree, on a pkg-config that knows only the libraries
# the game itself needs (and what they need in turn), with the test, benchmark, JSON and JDK
# packages hidden from CMake, then plays one frame.
# Usage: core_libraries_only.sh SOURCE_DIR WORK_DIR ASSET_DIR
set -euo pipefail
source_dir=$1 work=$2 assets=$3
rm -rf "$work"
mkdir -p "$work/pkgconfig"

core=(libpng libjpeg pugixml sqlite3 libcurl freetype2 glesv2 stb libzip)
seen=()
visit() {
  local module=$1
  for s in "${seen[@]:-}"; do [ "$s" = "$module" ] && return; done
  seen+=("$module")
  local pc
  pc=$(pkg-config --variable=pcfiledir "$module")/$module.pc
  ln -s "$pc" "$work/pkgconfig/$module.pc"
  local needs
  needs=$(pkg-config --print-requires --print-requires-private "$module" | awk '{print $1}')
  for n in $needs; do visit "$n"; done
}
for m in "${core[@]}"; do visit "$m"; done
echo "pkg-config sees: ${seen[*]}"

PKG_CONFIG_LIBDIR="$work/pkgconfig" PKG_CONFIG_PATH="" cmake -S "$source_dir/tests/consumers/subdirectory" \
  -B "$work/build" -G Ninja --no-warn-unused-cli -DPELINDRA_SOURCE="$source_dir" -DPELINDRA_ASSET_DIR="$assets" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON -DCMAKE_DISABLE_FIND_PACKAGE_Java=ON
cmake --build "$work/build" --parallel 4
"$work/build/play_one_frame" "$work/data"
# The app's own install holds nothing of the game's unless it asks (PELINDRA_INSTALL).
cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
installed=$(find "$work/prefix" -type f 2>/dev/null || true)
if [ -n "$installed" ]; then
  echo "the app's install also installed the game: $installed"
  exit 1
fi
