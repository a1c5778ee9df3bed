#!/usr/bin/env bash
# An Android app's Gradle build of the game, as docs/android.md writes it: the game's own
# CMakeLists.txt is the top-level project, configured with the NDK's toolchain (a stand-in that
# sets what the NDK's sets), the arguments Gradle passes and the guide's, no pkg-config on the
# PATH, and the studio's libraries in one install prefix per ABI under deps/. Checks that only
# the libraries are built and nothing is installed, that libpelindra.so is where Gradle packages
# it from, aligned for 16 KB pages; then that PELINDRA_ANDROID alone turns the tools off too.
# Usage: gradle_build.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/without_pkg_config.sh"
hide_pkg_config "$work"

abi=x86_64
lib=/usr/lib/$(gcc -print-multiarch)
inc=/usr/include
arch_inc=$inc/$(gcc -print-multiarch)
links() {  # FOLDER FILE... : links to the machine's files in FOLDER
  local folder=$1
  shift
  mkdir -p "$folder"
  for file in "$@"; do ln -s "$file" "$folder/"; done
}

# The NDK's sysroot: what every app gets with the NDK (zlib, GLES 2, liblog, jni.h).
sysroot=$work/ndk/sysroot
links "$sysroot/usr/include" "$inc/zlib.h" "$inc/zconf.h" "$inc/GLES2" "$inc/KHR" "$inc/android" \
  "$(dirname "$(readlink -f "$(command -v javac)")")/../include/jni.h" \
  "$(dirname "$(readlink -f "$(command -v javac)")")/../include/linux/jni_md.h"
links "$sysroot/usr/lib" "$lib/libz.so" "$lib/libGLESv2.so" "$lib/android/liblog.so"
export STANDIN_NDK_SYSROOT=$sysroot

# The studio's own builds, installed into deps/<abi> (here the machine's libraries, linked in);
# libzip and pugixml install config packages, the others are found by CMake's find modules.
deps=$work/deps/$abi
links "$deps/include" "$inc/png.h" "$inc/pngconf.h" "$inc/pnglibconf.h" "$inc/jpeglib.h" \
  "$inc/jmorecfg.h" "$inc/jerror.h" "$arch_inc/jconfig.h" "$inc/sqlite3.h" "$arch_inc/curl" \
  "$inc/freetype2" "$inc/zip.h" "$inc/zipconf.h" "$inc/pugixml.hpp" "$inc/pugiconfig.hpp" \
  "$inc/stb"
links "$deps/lib" "$lib/libpng16.so" "$lib/libjpeg.so" "$lib/libsqlite3.so" "$lib/libcurl.so" \
  "$lib/libfreetype.so" "$lib/libzip.so" "$lib/libpugixml.so"
for package in libzip:zip pugixml:pugixml; do
  name=${package%%:*} target=${package#*:}
  mkdir -p "$deps/lib/cmake/$name"
  cat >"$deps/lib/cmake/$name/$name-config.cmake" <<CONFIG
add_library($name::$target SHARED IMPORTED)
set_target_properties($name::$target PROPERTIES
  IMPORTED_LOCATION \${CMAKE_CURRENT_LIST_DIR}/../../lib$target.so
  INTERFACE_INCLUDE_DIRECTORIES \${CMAKE_CURRENT_LIST_DIR}/../../../include)
CONFIG
done

# What the Android Gradle plugin passes (but CMAKE_SYSTEM_NAME=Android, which needs the real NDK),
# then the guide's own arguments.
obj=$work/build/intermediates/cxx/Debug/obj/$abi
cmake -S "$source_dir" -B "$work/.cxx/Debug/$abi" -G Ninja --no-warn-unused-cli \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/tests/consumers/gradle/android.toolchain.cmake" \
  -DANDROID_ABI=$abi -DCMAKE_ANDROID_ARCH_ABI=$abi -DANDROID_PLATFORM=android-24 \
  -DCMAKE_SYSTEM_VERSION=24 -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DCMAKE_LIBRARY_OUTPUT_DIRECTORY="$obj" -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$obj" \
  -DANDROID_STL=c++_shared -DPELINDRA_ABI_PREFIXES="$work/deps"

off_in() {  # BUILD_DIR: every tool and the install are off in its cache
  local option value failed=0
  for option in TESTS BENCHMARKS ASSETGEN PLAYER; do
    value=$(sed -n "s/^PELINDRA_BUILD_$option:BOOL=//p" "$1/CMakeCache.txt")
    [ "$value" = OFF ] || { echo "PELINDRA_BUILD_$option is '$value' in $1"; failed=1; }
  done
  value=$(sed -n "s/^PELINDRA_INSTALL:BOOL=//p" "$1/CMakeCache.txt")
  [ "$value" = OFF ] || { echo "PELINDRA_INSTALL is '$value' in $1"; failed=1; }
  return $failed
}
off_in "$work/.cxx/Debug/$abi"
cmake --build "$work/.cxx/Debug/$abi" --target pelindra_jni --parallel 4

library=$obj/libpelindra.so
[ -f "$library" ] || { echo "no libpelindra.so in $obj"; exit 1; }
aligns=$(readelf -lW "$library" | awk '$1 == "LOAD" {print $NF}' | sort -u)
echo "LOAD segments aligned to: $aligns"
[ "$aligns" = 0x4000 ] || { echo "libpelindra.so is not aligned for 16 KB pages"; exit 1; }
# The libraries came from the ABI's prefix.
ldd "$library" | grep -q "libpugixml" || { echo "libpelindra.so does not link pugixml"; exit 1; }
grep -q "$work/deps/$abi/lib/libpng16.so" "$work/.cxx/Debug/$abi/CMakeCache.txt" ||
  { echo "libpng was not found in deps/$abi"; exit 1; }
cmake --install "$work/.cxx/Debug/$abi" --prefix "$work/installed" >/dev/null
if [ -n "$(find "$work/installed" -type f 2>/dev/null)" ]; then
  echo "the app's build installed this:"
  find "$work/installed" -type f | head
  exit 1
fi

# PELINDRA_ANDROID on, with no NDK toolchain: the same, the tools off.
cmake -S "$source_dir" -B "$work/flag" -G Ninja -DPELINDRA_ANDROID=ON >/dev/null
off_in "$work/flag"
echo "the app's build: libpelindra.so only"
