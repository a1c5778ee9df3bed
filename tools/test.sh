#!/usr/bin/env bash
# Builds and runs every test, in the dev preset and under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("${@:-dev}")
[ $# -gt 0 ] || presets=(dev asan)
jobs=$(nproc)
for preset in "${presets[@]}"; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
