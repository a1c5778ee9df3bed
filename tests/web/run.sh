#!/usr/bin/env bash
# The browser test: builds the page (tools/web.sh --build) and, when missing, the headless driver
# that draws the reference pictures; installs playwright-core exactly as the lock file pins it;
# plays the page in Debian's Chromium. Fails, never skips, when any of it cannot be had.
#   bash tests/web/run.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
for tool in chromium node npm compare emcc nginx; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (bash tools/install-deps.sh)" >&2; exit 1; }
done
driver=${PELINDRA_DRIVER:-$root/build/dev/apps/pelindra/pelindra}
if [ ! -x "$driver" ] || [ ! -f "$root/build/dev/assets/manifest.json" ]; then
  cmake --preset dev >/dev/null
  cmake --build --preset dev -j "${JOBS:-4}" --target pelindra assets
fi
PELINDRA_WEB_ASSETS=${PELINDRA_WEB_ASSETS:-$root/build/dev/assets} bash tools/web.sh --build
# Lighthouse, the benchmark's development dependency, is left out.
(cd tests/web && npm ci --omit=dev --no-audit --no-fund --silent)
cd tests/web
PELINDRA_ROOT=$root PELINDRA_DRIVER=$driver node --test --test-concurrency=1 browser.test.js site.test.js phone.test.js deploy.test.js
