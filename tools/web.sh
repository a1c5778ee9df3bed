#!/usr/bin/env bash
# Builds the game for the browser into build/web and serves it at http://127.0.0.1:8080/
# (PORT changes the port) until Ctrl-C. --build only builds; --serve only serves what is built.
#   bash tools/web.sh [--build | --serve]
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

serve() {
  local port=${PORT:-8080}
  echo "web.sh: serving http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
}
if [ "${1:-}" = "--serve" ]; then
  [ -f "$out/pelindra.wasm" ] || { echo "web.sh: nothing built in $out yet; run bash tools/web.sh --build" >&2; exit 1; }
  serve
fi

# The assets are drawn natively, by the asset generator of a release build, unless
# PELINDRA_WEB_ASSETS names a folder a native build has drawn already.
assets=${PELINDRA_WEB_ASSETS:-}
if [ -z "$assets" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs" --target assets
  assets=$root/build/release/assets
fi
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELINDRA_WERROR=ON \
  -DPELINDRA_WEB_ASSETS="$(cd "$assets" && pwd)" >/dev/null
cmake --build "$out" -j "$jobs"
echo "web.sh: built $out/index.html"

[ "${1:-}" = "--build" ] && exit 0
serve
