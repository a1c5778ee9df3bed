#!/usr/bin/env bash
# Checks that a change keeps what the game does: plays every driver script (tests/scenarios/*.txt
# and the demo's close-ups) on an earlier revision and on this checkout, with pictures, and
# compares every dump and screenshot byte for byte (a base whose dumps lack the counts of frames
# drawn and skipped is compared without them).
#
#   bash tools/compare-runs.sh [--side-by-side] [BASE] [OUT]
#
# BASE is the revision to compare with (default main); OUT the folder for the runs (default
# build/compare-runs). BASE is checked out in OUT/base and built there (driver and assets only);
# later runs reuse that tree. Exits 0 when every file is the same, 1 with the differing files
# listed otherwise.
#
# --side-by-side also shows how what a child sees changed: the demo's close-ups
# (apps/pelindra/DemoCloseUps.txt) are played once more by this checkout's driver on BASE's art,
# and each row of OUT/side-by-side/NAME.png holds three pictures of one close-up:
#   1. BASE as it was (its own driver, engine and art),
#   2. this checkout's driver and engine on BASE's art (what the art alone changed),
#   3. this checkout.
# OUT/contact-sheet.png stacks every row.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
side_by_side=0
if [ "${1:-}" = --side-by-side ]; then
  side_by_side=1
  shift
fi
base=${1:-main}
out=$(mkdir -p "${2:-$root/build/compare-runs}" && cd "${2:-$root/build/compare-runs}" && pwd)
tree=$out/base
jobs=$(nproc)

if [ ! -e "$tree/.git" ]; then
  git -C "$root" worktree add --detach "$tree" "$base" >/dev/null
fi
git -C "$tree" checkout -q --detach "$base"
for checkout in "$tree" "$root"; do
  echo "compare-runs: building $(git -C "$checkout" describe --always --dirty) in $checkout" >&2
  [ -d "$checkout/build/dev" ] || (cd "$checkout" && cmake --preset dev >/dev/null)
  cmake --build "$checkout/build/dev" -j "$jobs" --target pelindra assets >/dev/null
done

# play CHECKOUT FOLDER [ART [SCRIPT]]: every script of this checkout (or SCRIPT alone) played by
# CHECKOUT's driver on ART's art (default its own), with pictures, each in a folder of its own
# under FOLDER, so that file names in the dumps are the same.
play() {
  local only=()
  if [ -n "${4:-}" ]; then only=(--script "$4"); fi
  bash "$root/tools/play-scenarios.sh" --render "${only[@]}" "$1/build/dev/apps/pelindra/pelindra" \
    "${3:-$1}/build/dev/assets" "$2"
}
play "$tree" "$out/before"
play "$root" "$out/after"
# A base from before the dump counted frames drawn and skipped: those two counts alone are left
# out of this checkout's dumps.
if ! grep -rqs '"frames_drawn"' "$out/before"; then
  find "$out/after" -name '*.json' -exec \
    sed -i -E 's/"frames_drawn":[0-9]+,"frames_skipped":[0-9]+,//g' {} +
fi

if [ "$side_by_side" = 1 ]; then
  play "$root" "$out/art-before" "$tree" "$root/apps/pelindra/DemoCloseUps.txt"
  rm -rf "$out/side-by-side"
  mkdir -p "$out/side-by-side"
  for picture in "$out/after/DemoCloseUps"/*.png; do
    name=$(basename "$picture")
    convert "$out/before/DemoCloseUps/$name" "$out/art-before/DemoCloseUps/$name" "$picture" \
      +append -resize 50% "$out/side-by-side/$name"
  done
  convert "$out/side-by-side"/*.png -append "$out/contact-sheet.png"
  rm -rf "$out/art-before"
  echo "compare-runs: $(ls "$out/side-by-side" | wc -l) close-ups side by side in" \
    "$out/side-by-side, all of them in $out/contact-sheet.png" >&2
fi

if diff -rq "$out/before" "$out/after"; then
  echo "compare-runs: every dump, picture and log line is the same as on $base" >&2
else
  echo "compare-runs: the runs differ from $base (files above)" >&2
  exit 1
fi
