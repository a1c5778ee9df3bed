#!/usr/bin/env bash
# Plays every driver script (tests/scenarios/*.txt and the demo's close-ups) with one driver,
# each in a folder of its own under OUT, keeping its dumps, pictures and log.
#
#   bash tools/play-scenarios.sh [--render] [--emulator "CMD ARGS"] [--script FILE] DRIVER ASSETS OUT
#
# With --script only FILE is played. With --render the driver draws and the scripts' pictures are taken; without, the scripts play
# with their `shot` lines left out (a build that runs where there is no EGL, as under an
# emulator). The emulator, when given, runs the driver (a build for another processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
render=()
emulator=()
scripts=("$root"/tests/scenarios/*.txt "$root/apps/pelindra/DemoCloseUps.txt")
while [ $# -gt 3 ]; do
  case $1 in
    --render) render=(--render) ;;
    --emulator) read -ra emulator <<<"$2" && shift ;;
    --script) scripts=("$(realpath "$2")") && shift ;;
    *) echo "play-scenarios: unknown option $1" >&2 && exit 2 ;;
  esac
  shift
done
[ $# -eq 3 ] || { echo "usage: play-scenarios.sh [--render] [--emulator CMD] [--script FILE] DRIVER ASSETS OUT" >&2; exit 2; }
driver=$(realpath "$1") assets=$(realpath "$2")
rm -rf "$3"
mkdir -p "$3"
out=$(cd "$3" && pwd)
for script in "${scripts[@]}"; do
  name=$(basename "$script" .txt)
  mkdir -p "$out/$name/data"
  if ((${#render[@]} == 0)); then
    # The same text less its pictures, at a path that names nothing of this run.
    grep -v '^[[:space:]]*shot[[:space:]]' "$script" >"$out/$name/script.txt" || true
    script=script.txt
  fi
  (cd "$out/$name" && "${emulator[@]}" "$driver" --headless "${render[@]}" --assets "$assets" \
     --data data --analytics-url http://127.0.0.1:9/collect --script "$script" --dump final.json \
     2>log.txt) || echo "play-scenarios: $name exited with $?" >>"$out/$name/log.txt"
  rm -rf "$out/$name/data"
done
