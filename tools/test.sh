#!/usr/bin/env bash
# Builds and runs every test, in the dev preset and under the sanitizers (ThreadSanitizer: only
# the tests that call in from several threads, labelled "threads"), then the browser test.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("${@:-dev}")
[ $# -gt 0 ] || presets=(dev asan tsan)
jobs=$(nproc)
# The tests run with a temporary directory of their own, one a step: whatever a step that passed
# leaves there fails the run, so that no test fills a machine's /tmp over many runs.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
leaving_nothing() {  # STEP COMMAND...
  local step=$1
  shift
  mkdir -p "$scratch/$step"
  TMPDIR=$scratch/$step "$@"
  if [ -n "$(ls -A "$scratch/$step")" ]; then
    echo "FAIL: $step left this in the temporary directory:"
    ls -A "$scratch/$step" | head -20
    exit 1
  fi
}
for preset in "${presets[@]}"; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  leaving_nothing "$preset" ctest --preset "$preset" -j "$jobs"
  # How the rasteriser splits its work (and so what the heap looks like at exit) depends on its
  # thread count: under the sanitizers the drawing tests run again with one thread and with 16.
  if [ "$preset" = asan ]; then
    for threads in 1 16; do
      echo "== $preset, drawing with $threads rasteriser threads"
      LP_NUM_THREADS=$threads leaving_nothing "$preset-$threads" \
        ctest --preset "$preset" -j "$jobs" -R Render
    done
  fi
done
# The web build in a real browser, once for the whole run (bash tests/web/run.sh alone runs it).
if [ $# -eq 0 ]; then
  echo "== web"
  leaving_nothing web bash tests/web/run.sh
  # The driver with clang and the game on 64- and 32-bit ARM under qemu: the same dumps.
  echo "== other builds"
  leaving_nothing other-builds bash tools/other-builds.sh
  # Hostile input: each fuzz target for 40 s, then random play of every scene under ASan (3500
  # events a scene: what fits the budget on two cores; 100000 a scene takes about 80 minutes).
  echo "== fuzz"
  leaving_nothing fuzz bash tools/fuzz.sh 40
  echo "== monkey"
  leaving_nothing monkey bash tools/monkey.sh asan 3500
fi
