#!/usr/bin/env bash
# Builds the game for the browser into build/web and serves it at http://127.0.0.1:8080/
# (PORT changes the port) until Ctrl-C. --build only builds.
#   bash tools/web.sh [--build]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${JOBS:-4}
out=build/web

for tool in emcmake emcc cmake python3; do
  command -v "$tool" >/dev/null || { echo "web.sh: $tool is missing; run bash tools/install-deps.sh" >&2; exit 1; }
done
# Debian's emscripten runs its JavaScript helpers with the system's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The assets are drawn natively, by the asset generator of a release build.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target assets
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPELINDRA_WEB_ASSETS="$root/build/release/assets" >/dev/null
cmake --build "$out" -j "$jobs"
echo "web.sh: built $out/index.html"

[ "${1:-}" = "--build" ] && exit 0
port=${PORT:-8080}
echo "web.sh: serving http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
