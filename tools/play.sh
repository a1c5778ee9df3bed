#!/usr/bin/env bash
# Installs what is missing, builds the player and draws the assets (nothing else: no tests, no
# benchmarks), and starts the game in a window, saying what it does in one line a step. With no
# display it says so and plays the headless demo instead: a screenshot of every scene and a
# contact sheet, in a folder it names. Arguments go to the player (--size WxH, --fullscreen,
# --scene hair_sallon, --data DIR, --verbose; --help lists them all).
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
log=$PWD/build/play.log
: >"$log"
player=build/dev/apps/pelindra/pelindra

# One line for the step; its own output goes to the log, and is shown only when it fails.
step() {
  local what=$1
  shift
  echo "play.sh: $what"
  if ! "$@" >>"$log" 2>&1; then
    echo "play.sh: that failed; the end of $log:" >&2
    tail -n 25 "$log" >&2
    exit 1
  fi
}

step "checking the Debian packages (tools/install-deps.sh)" bash tools/install-deps.sh
step "configuring the build in build/dev" cmake --preset dev
step "building the player and drawing the assets" cmake --build --preset play -j "$(nproc)"

demo() {
  local dir=${PELINDRA_DEMO_DIR:-$PWD/build/demo}
  mkdir -p "$dir"
  echo "play.sh: $1, so here is the headless demo instead: screenshots in $dir"
  exec "$player" --demo "$dir" 2>"$dir/demo.log"
}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  demo "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"
fi
echo "play.sh: starting the game (close the window to quit; Escape is the back key, F11 fullscreen)"
status=0
"$player" "$@" || status=$?
# 3: the player could not open a window at all.
if [ "$status" -eq 3 ]; then demo "no window could be opened on this display"; fi
exit "$status"
