#!/usr/bin/env bash
# Builds the game for the browser into build/web (the site a server needs in build/web/site)
# and serves that site at http://127.0.0.1:8080/ until Ctrl-C. PORT changes the port, --host
# ADDR the address (0.0.0.0: every network the machine is on). --build only builds; --serve
# only serves what is built.
#   bash tools/web.sh [--build | --serve] [--host ADDR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${JOBS:-4}
out=build/web
host=127.0.0.1
mode=all
while (($#)); do
  case "$1" in
    --build) mode=build ;;
    --serve) mode=serve ;;
    --host) host=${2:?--host needs an address}; shift ;;
    *) echo "web.sh: unknown argument $1 (--build, --serve, --host ADDR)" >&2; exit 2 ;;
  esac
  shift
done

serve() {
  local port=${PORT:-8080}
  echo "web.sh: serving $out/site at http://$host:$port/ (Ctrl-C stops)"
  exec python3 "$root/tools/webserve.py" "$out/site" --host "$host" --port "$port"
}
if [ "$mode" = serve ]; then
  [ -f "$out/site/index.html" ] || { echo "web.sh: nothing built in $out/site yet; run bash tools/web.sh --build" >&2; exit 1; }
  serve
fi

for tool in emcmake emcc cmake python3 optipng pngquant brotli compare; do
  command -v "$tool" >/dev/null || { echo "web.sh: $tool is missing; run bash tools/install-deps.sh" >&2; exit 1; }
done
# Debian's emscripten runs its JavaScript helpers with the system's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The assets are drawn natively, by the asset generator of a release build, unless
# PELINDRA_WEB_ASSETS names a folder a native build has drawn already (its build's generator
# then draws the page's icons).
assets=${PELINDRA_WEB_ASSETS:-}
if [ -z "$assets" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs" --target assets assetgen
  assets=$root/build/release/assets
fi
assets=$(cd "$assets" && pwd)
assetgen=${PELINDRA_ASSETGEN:-$(dirname "$assets")/tools/assetgen/assetgen}
[ -x "$assetgen" ] || { echo "web.sh: no asset generator at $assetgen (PELINDRA_ASSETGEN names one)" >&2; exit 1; }
mkdir -p "$out/icons"
"$assetgen" --quiet --manifest "$root/apps/web/icons.txt" --out "$out/icons" \
  --font /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELINDRA_WERROR=ON \
  -DPELINDRA_WEB_ASSETS="$assets" -DPELINDRA_WEB_ICONS="$root/$out/icons" >/dev/null
cmake --build "$out" -j "$jobs"
echo "web.sh: built $out/site"

[ "$mode" = build ] && exit 0
serve
