#!/usr/bin/env bash
# Before and after pictures of what a child sees: plays the demo tour's close-ups
# (apps/pelindra/DemoCloseUps.txt) on an earlier revision and on this checkout, and lays the
# pictures of each close-up side by side.
#
#   bash tools/before-after.sh [BASE] [OUT]
#
# BASE is the revision to compare with (default db5aa2f, the last one before the art of the
# hair, braids, swatches, thumbnails and particles was redrawn); OUT the folder for the pictures
# (default build/before-after). Each row of OUT/side-by-side/NAME.png holds three pictures:
#   1. BASE as it was (its own driver, engine and art),
#   2. this checkout's driver and engine on BASE's art (what the art alone changed),
#   3. this checkout.
# OUT/contact-sheet.png shows every row at once. BASE is checked out in OUT/base and built there
# once (driver and assets only); later runs reuse it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
base=${1:-db5aa2f}
out=$(mkdir -p "${2:-$root/build/before-after}" && cd "${2:-$root/build/before-after}" && pwd)
script=$root/apps/pelindra/DemoCloseUps.txt
tree=$out/base

if [ ! -e "$tree/.git" ]; then
  git -C "$root" worktree add --detach "$tree" "$base" >/dev/null
fi
git -C "$tree" checkout -q --detach "$base"
echo "before-after: building $base in $tree" >&2
(cd "$tree" && cmake --preset dev >/dev/null)
cmake --build "$tree/build/dev" -j 4 --target pelindra assets >/dev/null
echo "before-after: building this checkout" >&2
[ -d "$root/build/dev" ] || (cd "$root" && cmake --preset dev >/dev/null)
cmake --build "$root/build/dev" -j 4 --target pelindra assets assetgen >/dev/null

old_driver=$tree/build/dev/apps/pelindra/pelindra
old_assets=$tree/build/dev/assets
new_driver=$root/build/dev/apps/pelindra/pelindra
new_assets=$root/build/dev/assets

# play DRIVER ASSETS FOLDER: the close-ups' shots land in FOLDER.
play() {
  rm -rf "$3" "$3.data"
  mkdir -p "$3" "$3.data"
  (cd "$3" && "$1" --headless --render --assets "$2" --data "$3.data" \
     --analytics-url http://127.0.0.1:9/collect --script "$script" 2>/dev/null)
  rm -rf "$3.data"
}
play "$old_driver" "$old_assets" "$out/before"
play "$new_driver" "$old_assets" "$out/art-before"
play "$new_driver" "$new_assets" "$out/after"

rm -rf "$out/side-by-side"
mkdir -p "$out/side-by-side"
for picture in "$out/after"/*.png; do
  name=$(basename "$picture")
  convert "$out/before/$name" "$out/art-before/$name" "$picture" +append -resize 50% \
    "$out/side-by-side/$name"
done
"$root/build/dev/tools/assetgen/assetgen" --contact-sheet "$out/contact-sheet.png" \
  "$out/side-by-side" >/dev/null
echo "before-after: $(ls "$out/side-by-side" | wc -l) close-ups in $out/side-by-side," \
  "all of them in $out/contact-sheet.png"
