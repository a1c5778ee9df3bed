#!/usr/bin/env bash
# Plays a driver script's stops as pictures with the headless driver and through the JVM host's
# GL surface view, each once as it is and once losing its context just before each picture, and
# fails unless all four pictures of a stop are the same, pixel for pixel.
# The driver reads the asset folder, the JVM host the same assets packed as an app's package.
# Usage: same_pictures.sh SCRIPT WORK_DIR ASSET_DIR ASSET_ZIP DRIVER JAVA_COMMAND...
set -euo pipefail
script=$1 work=$2 assets=$3 package=$4 driver=$5
shift 5
rm -rf "$work"
mkdir -p "$work/headless" "$work/view" "$work/view-lost"

# Each dump becomes a frame and a picture of the same name; the variant loses the context first.
sed -E 's/^dump ([^ ]+)\.json/frames 1\nshot \1.png/' "$script" > "$work/plain.txt"
sed -E 's/^dump ([^ ]+)\.json/surface\nframes 1\nshot \1.png/' "$script" > "$work/lost.txt"
grep -q '^shot ' "$work/plain.txt" || { echo "no stops in $script"; exit 1; }

(cd "$work/headless" && "$driver" --headless --render --assets "$assets" --script "$work/plain.txt")
(cd "$work/headless" && mkdir -p lost && cd lost && "$driver" --headless --render --assets "$assets" --script "$work/lost.txt")
"$@" "$package" "$work/plain.txt" "$work/view"
"$@" "$package" "$work/lost.txt" "$work/view-lost"

differ=0
check() {
  local a=$1 b=$2
  local pixels
  pixels=$(compare -metric AE "$a" "$b" null: 2>&1) || true
  if [ "$pixels" != "0" ]; then
    echo "DIFFERENT: $a and $b ($pixels pixels)"
    differ=1
  else
    echo "same: $(basename "$a")"
  fi
}
for shot in "$work"/headless/*.png; do
  name=$(basename "$shot")
  # A picture of one flat colour would match a broken one.
  colours=$(identify -format %k "$shot")
  [ "$colours" -gt 50 ] || { echo "FLAT: $shot has $colours colours"; differ=1; }
  check "$shot" "$work/view/$name"
  check "$shot" "$work/headless/lost/$name"
  check "$shot" "$work/view-lost/$name"
done
exit $differ
