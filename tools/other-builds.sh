#!/usr/bin/env bash
# The same game from another compiler and other processors: the driver built with clang, and the
# game built for 64- and 32-bit ARM with Debian's cross compilers, its engine, host and game tests
# run under qemu-user. Every scenario's dumps and log must be byte for byte those of the dev build
# (g++, x86-64). The scenarios play without drawing (their shot lines left out): drawing costs
# minutes on two cores and does not touch the node order the dumps show.
#
#   bash tools/other-builds.sh [clang] [arm64] [armhf]      (all three by default)
#
# Needs tools/install-arm-deps.sh's packages for the ARM steps; builds the dev preset's driver and
# assets first, which every other build reads.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
steps=("$@")
[ $# -gt 0 ] || steps=(clang arm64 armhf)
out=build/other-builds
rm -rf "$out"
mkdir -p "$out"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs" --target pelindra assets assets_zip >/dev/null
dev_driver=build/dev/apps/pelindra/pelindra
assets=build/dev/assets

# same REFERENCE FOLDER WHAT: the two runs' files are the same, or the run fails.
same() {
  if ! diff -rq "$1" "$2" >"$out/$3.diff"; then
    echo "FAIL: $3 differs from the dev build (g++, x86-64):"
    cat "$out/$3.diff"
    exit 1
  fi
  echo "$3: every dump the same as the dev build's"
}

# The test binaries, whole, under the emulator without drawing (Mesa's software rasteriser
# under qemu takes minutes a picture). Death tests are left out: gtest starts the binary again
# with execv, which runs an ARM program only where the kernel hands it to qemu (binfmt_misc).
emulated_tests() {  # PRESET EMULATOR...
  local preset=$1 status=0 t
  shift
  for t in engine_tests host_tests game_tests; do
    (cd "build/$preset" && __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent PELINDRA_REQUIRE_GL=0 \
       "$@" "tests/$t" --gtest_filter='-*DeathTest*:EngineAssert.*Stops:EngineAssert.*Aborts' \
       >"../../$out/$preset-$t.log" 2>&1) &
  done
  for t in engine_tests host_tests game_tests; do wait -n || status=1; done
  for t in engine_tests host_tests game_tests; do
    local log=$out/$preset-$t.log
    if grep -q "^\[  PASSED  \]" "$log" && ! grep -q "^\[  FAILED  \]" "$log"; then
      echo "$preset $t: $(grep "^\[  PASSED  \]" "$log"), $(grep -c "^\[  SKIPPED \] .*)$" "$log") skipped"
    else
      echo "FAIL: $preset $t under the emulator:"
      grep -B2 -A12 "Failure\|^\[  FAILED\|signal" "$log" | head -60 || tail -n 30 "$log"
      status=1
    fi
  done
  return $status
}

for step in "${steps[@]}"; do
  echo "== other builds: $step"
  SECONDS=0
  case $step in
    clang)
      cmake --preset clang >/dev/null
      cmake --build build/clang -j "$jobs" --target pelindra
      [ -d "$out/x86-64" ] || bash tools/play-scenarios.sh "$dev_driver" "$assets" "$out/x86-64"
      bash tools/play-scenarios.sh build/clang/apps/pelindra/pelindra "$assets" "$out/clang"
      same "$out/x86-64" "$out/clang" clang
      ;;
    arm64 | armhf)
      emulator=(qemu-aarch64-static -L /)
      [ "$step" = armhf ] && emulator=(qemu-arm-static -L /)
      cmake --preset "$step" >/dev/null
      cmake --build "build/$step" -j "$jobs" --target pelindra engine_tests host_tests game_tests
      emulated_tests "$step" "${emulator[@]}"
      [ -d "$out/x86-64" ] || bash tools/play-scenarios.sh "$dev_driver" "$assets" "$out/x86-64"
      bash tools/play-scenarios.sh --emulator "${emulator[*]}" "build/$step/apps/pelindra/pelindra" \
        "$assets" "$out/$step"
      same "$out/x86-64" "$out/$step" "$step"
      ;;
    *) echo "other-builds: no step $step (clang, arm64, armhf)" >&2 && exit 2 ;;
  esac
  echo "$step: $SECONDS s"
done
