#!/usr/bin/env bash
# tools/fuzz.sh against stand-in targets: a search that times out on an input only slow under
# load goes on to its time with that input kept, one that hangs again alone fails the run, and
# the seeds are found through an asset folder that is a link.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The assets, drawn somewhere and linked to, as a build tree may link them.
mkdir -p "$work/drawn" "$work/bin"
printf '{"files": []}' >"$work/drawn/manifest.json"
cp "$root/tests/fixtures/images/rgba_3x2.png" "$work/drawn/small.png"
printf '<plist/>' >"$work/drawn/sheet.plist"
ln -s "$work/drawn" "$work/assets"

# A stand-in for a libFuzzer target. The search's first run times out on one input; a replay
# of that input alone runs in time unless HANGS is set; a search without seeds fails.
cat >"$work/bin/fuzz_image" <<'TARGET'
#!/usr/bin/env bash
search=0 prefix="" inputs=()
for arg in "$@"; do
  case $arg in
    -max_total_time=*) search=1 ;;
    -artifact_prefix=*) prefix=${arg#-artifact_prefix=} ;;
    -*) ;;
    *) inputs+=("$arg") ;;
  esac
done
if [ $search = 0 ]; then
  [ "${HANGS:-0}" = 1 ] && [ ${#inputs[@]} -gt 0 ] && { echo "ALARM: still slow"; exit 70; }
  exit 0
fi
[ -n "$(ls -A "${inputs[1]}")" ] || { echo "no seeds in ${inputs[1]}"; exit 1; }
if [ ! -e "$STATE/timed-out" ]; then
  touch "$STATE/timed-out"
  echo slow >"${prefix}timeout-5eed"
  echo "ALARM: working on the last Unit for 14 seconds"
  exit 70
fi
echo "stat::number_of_executed_units: 7"
TARGET
chmod +x "$work/bin/fuzz_image"
cp "$work/bin/fuzz_image" "$work/bin/fuzz_store"

run() {  # HANGS -> the script's output; its status in $work/status
  rm -rf "$work/out" "$work/state"
  mkdir -p "$work/state"
  set +e
  (cd "$root" && HANGS=$1 STATE=$work/state PELINDRA_FUZZ_BIN=$work/bin \
    PELINDRA_FUZZ_ASSETS=$work/assets PELINDRA_FUZZ_OUT=$work/out JOBS=1 \
    bash tools/fuzz.sh 2 fuzz_image) >"$work/output" 2>&1
  echo $? >"$work/status"
  set -e
}

fail() { echo "FAIL: $*"; cat "$work/output"; exit 1; }

run 0
[ "$(cat "$work/status")" = 0 ] || fail "a timeout only slow under load failed the run"
grep -q "timeout-5eed timed out and runs in time alone: kept, the search goes on" "$work/output" ||
  fail "the slow input was not said to be kept"
[ -f "$work/out/corpus/fuzz_image/timeout-5eed" ] || fail "the slow input is not in the corpus"
grep -q "fuzz_image: 7 executions" "$work/output" || fail "the search did not go on to its time"
[ -n "$(ls -A "$work/out/seeds/fuzz_image")" ] || fail "no picture seeds through the linked folder"

run 1
[ "$(cat "$work/status")" = 1 ] || fail "an input that hangs alone too did not fail the run"
grep -q "fuzz_image: FAILED" "$work/output" || fail "the hang was not reported"
echo "fuzz.sh: slow inputs kept, hangs fail, seeds through links"
