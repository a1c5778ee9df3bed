#!/usr/bin/env bash
# Runs every benchmark of the release build: the microbenchmarks, then every scene of the game
# drawn for real beside SDL2's renderer, on one rasteriser thread (Mesa's llvmpipe standing in
# for a small phone's GPU) and on all of them, then resident memory over 1000 scene changes of
# the real tour, and each activity's frame with the heap left alone and trimmed. `bash
# tools/bench.sh scenes` runs only the scene part; `bash tools/bench.sh web` only the browser
# build's: its load at 1.6 Mbit/s and 400 Kbit/s, a tablet's frame rate and
# Lighthouse's scores (mobile and desktop), in Debian's Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = web ]; then
  [ -f build/web/site/index.html ] || bash tools/web.sh --build
  (cd tests/web && npm ci --no-audit --no-fund --silent)
  for b in web_load web_frames web_lighthouse; do
    echo "== $b"
    node "bench/$b.js"
  done
  exit 0
fi
bench=build/release/bench
if [ "${1:-}" != scenes ]; then
  for b in "$bench"/*_bench; do
    [ "$(basename "$b")" = scene_bench ] && continue
    [ -x "$b" ] && "$b"
  done
fi
LP_NUM_THREADS=1 "$bench/scene_bench"
"$bench/scene_bench"
LP_NUM_THREADS=1 "$bench/scene_bench" --heap
LP_NUM_THREADS=1 "$bench/scene_bench" --tour 1000
