#!/usr/bin/env bash
# Many pictures with the same pixels share one cache entry; shrinking them all at once must
# leave every one of them whole, readable and pixel for pixel what it was.
set -euo pipefail
shrink=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/assets"
convert -size 48x48 gradient:red-blue "$work/first.png"
for i in $(seq 1 64); do cp "$work/first.png" "$work/assets/copy$i.png"; done
python3 "$shrink" "$work/assets" "$work/cache" --jobs 16
for f in "$work"/assets/*.png; do
  [[ $(stat -c %a "$f") == 644 ]] || { echo "$f is not readable by all"; exit 1; }
  diff=$(compare -metric AE "$work/first.png" "$f" null: 2>&1 || true)
  [[ $diff == 0 ]] || { echo "$f changed: $diff pixels"; exit 1; }
done
[[ $(ls "$work/cache" | grep -c '\.tmp$' || true) == 0 ]] || { echo "temporary files left"; exit 1; }
echo "64 identical pictures shrunk together"
