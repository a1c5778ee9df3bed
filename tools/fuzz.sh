#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang's libFuzzer with ASan and UBSan), seeds each
# from the generated assets, plays the inputs kept in tests/fuzz/corpus/TARGET/ and runs each for
# SECONDS (default 40), as many targets at once as there are cores. Fails on a kept input that
# crashes again, or on the first crash or leak, leaving the input that did it in
# build/fuzz/findings/TARGET/. An input that times out is played again alone: one that then runs
# in time was only slow on a loaded machine, so it joins the corpus and the search goes on to its
# time; one that times out again is a finding.
#   bash tools/fuzz.sh                 # what CI runs
#   bash tools/fuzz.sh 3600 fuzz_image # an hour on the picture decoders
# PELINDRA_FUZZ_BIN (built targets: nothing is built), PELINDRA_FUZZ_ASSETS (the seeds' asset
# folder) and PELINDRA_FUZZ_OUT (instead of build/fuzz) point it elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-40}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_image fuzz_sprite_sheet fuzz_script fuzz_store)
jobs=${JOBS:-$(nproc)}
# The targets' scratch files go to a folder of the run's own, in memory where there is some,
# removed when the run ends, whichever way it ends.
scratch=$(mktemp -d -p /dev/shm pelindra-fuzz-XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT

bin=${PELINDRA_FUZZ_BIN:-}
if [ -z "$bin" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  bin=build/fuzz/tests/fuzz
fi
out=${PELINDRA_FUZZ_OUT:-build/fuzz}
export TMPDIR=$scratch

# The seeds come from the asset folder the dev build draws.
assets=${PELINDRA_FUZZ_ASSETS:-build/dev/assets}
if [ ! -f "$assets/manifest.json" ]; then
  cmake --preset dev >/dev/null
  cmake --build --preset dev --target assets -j "$jobs"
fi
seeds=$out/seeds
[[ $seeds = /* ]] || seeds=$PWD/$seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{fuzz_image,fuzz_sprite_sheet,fuzz_script,fuzz_store}
# Every JPEG and the small PNGs (the big ones add nothing the small ones do not); the folder may
# be a link to where the assets were drawn.
find -L "$assets/" -maxdepth 1 \( -iname '*.jpg' -o -iname '*.png' -size -8k \) \
  -exec cp {} "$seeds/fuzz_image/" \;
cp "$assets"/*.plist "$seeds/fuzz_sprite_sheet/"
cp tests/scenarios/*.txt "$seeds/fuzz_script/"
PELINDRA_FUZZ_SEED="$seeds/fuzz_store/game.sqlite" "$bin/fuzz_store"

# One target: its kept inputs, then the search. Its lines come out when it is done.
fuzz_one() {
  local target=$1 runs=0 slow
  local -a known
  local corpus=$out/corpus/$target
  local findings=$out/findings/$target
  mkdir -p "$corpus" "$findings"
  local log=$out/$target.log
  # What fuzzing found once is kept in tests/fuzz/corpus/TARGET and played first, each file as
  # it is: a finding that comes back fails the run before any search.
  local kept=tests/fuzz/corpus/$target
  mapfile -t known < <(find "$kept" -type f 2>/dev/null | sort)
  if [ ${#known[@]} -gt 0 ] && ! "$bin/$target" -timeout=10 -rss_limit_mb=2048 \
      "${known[@]}" >"$log" 2>&1; then
    echo "$target: FAILED on an input kept in $kept (see $log)"
    tail -40 "$log"
    return 1
  fi
  local deadline=$((SECONDS + seconds)) started=$out/$target.started
  while [ $((deadline - SECONDS)) -gt 0 ]; do
    touch "$started"
    if "$bin/$target" "$corpus" "$seeds/$target" ${known[@]:+"$kept"} \
        -max_total_time=$((deadline - SECONDS)) -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" \
        >"$log" 2>&1; then
      runs=$((runs + $(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)))
      break
    fi
    slow=$(find "$findings" -name 'timeout-*' -newer "$started" 2>/dev/null | head -1)
    if [ -z "$slow" ] || ! "$bin/$target" -timeout=10 -rss_limit_mb=2048 "$slow" \
        >"$log.replay" 2>&1; then
      echo "$target: FAILED (see $log and $findings/)"
      tail -40 "$log"
      return 1
    fi
    echo "$target: $(basename "$slow") timed out and runs in time alone: kept, the search goes on"
    mv "$slow" "$corpus/"
  done
  echo "$target: $runs executions in ${seconds}s, no crash, leak or timeout"
}

# The targets side by side, as many at once as there are cores (each search is one thread).
status=0
pids=()
for target in "${targets[@]}"; do
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
  fuzz_one "$target" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
