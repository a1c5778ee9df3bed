#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window. With no display it says so
# and plays the headless demo instead: a screenshot of every scene and a contact sheet, in a
# folder it names. Arguments go to the player (--size WxH, --fullscreen, --data DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
player=build/dev/apps/pelindra/pelindra

demo() {
  local dir=${PELINDRA_DEMO_DIR:-$PWD/build/demo}
  mkdir -p "$dir"
  echo "play.sh: $1, so here is the headless demo instead: screenshots in $dir"
  exec "$player" --demo "$dir" 2>"$dir/demo.log"
}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  demo "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"
fi
status=0
"$player" "$@" || status=$?
# 3: the player could not open a window at all.
if [ "$status" -eq 3 ]; then demo "no window could be opened on this display"; fi
exit "$status"
