#!/usr/bin/env bash
# Random play of every scene in turn: bash tools/monkey.sh [PRESET] [EVENTS_PER_SCENE] [SEED].
# Builds the preset's player (default asan), plays EVENTS_PER_SCENE (default 3500, what CI
# runs) for each scene, and fails on any crash or sanitizer report. The report line gives the
# events, the visits and resident memory at the start, the end and the peak.
#   bash tools/monkey.sh release 1250000   # ten million events over eight scenes
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-asan}
per_scene=${2:-3500}
seed=${3:-1}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target pelindra -j "${JOBS:-$(nproc)}"
pelindra=build/$preset/apps/pelindra/pelindra
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
scenes=$("$pelindra" --headless --data "$data" --monkey 0 0 2>/dev/null |
  sed -n 's/.* over \([0-9]*\) scenes (.*/\1/p')
[ -n "$scenes" ] || { echo "monkey: the player would not say how many scenes it has"; exit 1; }
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$pelindra" --headless --data "$data" --monkey "$seed" $((per_scene * scenes)) 2>"$data/stderr" || {
  status=$?
  tail -60 "$data/stderr"
  echo "monkey: failed with status $status (seed $seed)"
  exit 1
}
