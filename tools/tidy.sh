#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the engine, the game, the JNI entry points, the
# apps and the asset generator, in parallel. Exits non-zero on any finding.
#   bash tools/tidy.sh                 # everything
#   bash tools/tidy.sh game/hairsalon    # only files whose path matches these patterns
set -euo pipefail
cd "$(dirname "$0")/.."
db=build/dev/compile_commands.json
[ -f "$db" ] || cmake --preset dev >/dev/null
# Generated headers must exist before clang-tidy can parse the sources that include them.
cmake --build --preset dev -j"${PELINDRA_JOBS:-6}" >/dev/null
jobs=${PELINDRA_JOBS:-$(nproc)}
root=$(pwd)
patterns=("$@")
((${#patterns[@]})) || patterns=(engine/ game/ library/ jni/ apps/ tools/assetgen/)
regex="^$root/($(IFS='|'; echo "${patterns[*]}"))"
mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\?$/\1/p' "$db" | grep -E "$regex" | sort -u)
((${#files[@]})) || { echo "tidy: no source in $db matches ${patterns[*]}" >&2; exit 2; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
if command -v run-clang-tidy >/dev/null; then
  run-clang-tidy -quiet -p build/dev -j "$jobs" "${files[@]/#/^}" >"$out" 2>&1 || true
else
  printf '%s\n' "${files[@]}" | xargs -P "$jobs" -n 4 clang-tidy --quiet -p build/dev >"$out" 2>&1 || true
fi
# run-clang-tidy colours its output even into a pipe.
sed -i 's/\x1b\[[0-9;]*m//g' "$out"
# A header's finding is reported once per source that includes it: show and count each once.
# The analyzer follows paths into stb's implementation, compiled in assetgen: not ours to fix.
mapfile -t findings < <(grep -E "^$root/.*:[0-9]+:[0-9]+: (warning|error):" "$out" | sort -u)
if ((${#findings[@]})); then
  awk -v root="$root/" '/^\/.*:[0-9]+:[0-9]+: (warning|error):/ { show = !seen[$0]++ && index($0, root) == 1 }
       /^(clang-tidy|[0-9]+ warnings? (and [0-9]+ errors? )?generated|Error while)/ { show = 0; next }
       show' "$out"
  echo "tidy: ${#findings[@]} finding(s) in ${#files[@]} files" >&2
  exit 1
fi
echo "tidy: clean (${#files[@]} files)"
