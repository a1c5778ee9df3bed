#!/usr/bin/env bash
# No node is made inside another call's argument list: clang-query over every engine, game, host
# and driver source of a build's compile database finds none (node_creation_order.query).
#   node_creation_order.sh CLANG_QUERY BUILD_DIR SOURCE_ROOT
set -euo pipefail
query=$1 build=$2 root=$3
# A database of its own: each source once, as the game's libraries compile it (a test target
# that compiles one too does so with g++'s precompiled header, which clang cannot read).
db=$(mktemp -d)
trap 'rm -rf "$db"' EXIT
mapfile -t sources < <(python3 - "$build/compile_commands.json" "$root" "$db" <<'PY'
import json, sys
root = sys.argv[2].rstrip("/") + "/"
chosen = {}
for e in json.load(open(sys.argv[1])):
    f, command = e["file"], e.get("command", " ".join(e.get("arguments", [])))
    if not f.startswith(root) or f[len(root):].split("/")[0] not in ("engine", "game", "library", "apps"):
        continue
    if "cmake_pch" in command or f in chosen:
        continue
    chosen[f] = e
json.dump(list(chosen.values()), open(sys.argv[3] + "/compile_commands.json", "w"))
print("\n".join(sorted(chosen)))
PY
)
[ ${#sources[@]} -gt 50 ] || { echo "only ${#sources[@]} sources in $build/compile_commands.json"; exit 1; }
found=$(printf '%s\0' "${sources[@]}" |
  xargs -0 -n 20 -P "$(nproc)" "$query" -p "$db" -f "$(dirname "$0")/node_creation_order.query" \
    --extra-arg=-Wno-unknown-warning-option 2>&1 | grep -E "note: \"root\" binds here|error:" || true)
if [ -n "$found" ]; then
  echo "nodes made inside another call's arguments (make each in a statement of its own):"
  echo "$found"
  exit 1
fi
echo "no node made inside another call's arguments in ${#sources[@]} sources"
