# What the desktop window tests share, sourced by them after setting `player`, `closer` and
# `screen` (the virtual display's size): they run again inside xvfb-run, a scratch folder, a
# failure that shows the end of the player's log, the headless splash as a reference picture,
# and the picture helpers (ImageMagick).

if [ "${3:-}" != --inside ]; then
  command -v xvfb-run >/dev/null || { echo "xvfb-run is missing; skipped"; exit 77; }
  for tool in xdotool xprop import compare identify convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/install-deps.sh)"; exit 1; }
  done
  exec xvfb-run -a -s "-screen 0 ${screen}x24" bash "$0" "$player" "$closer" --inside
fi

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$work/player.log" ] && sed 's/^/  player: /' "$work/player.log" | tail -20
  exit 1
}
# No network in a test: usage reports go to a closed local port.
reports=http://127.0.0.1:9/collect

# The splash as the headless renderer draws it: what the window must show.
printf 'frames 5\nshot %s\n' "$work/reference.png" >"$work/splash.txt"
"$player" --headless --render --data "$work/reference-data" --analytics-url "$reports" \
  --script "$work/splash.txt" >/dev/null 2>&1 || fail "the headless reference splash was not drawn"

# Starts the player in the background with these arguments, its stderr in LOG, and waits for its
# window: `pid` and `wid` are then set. Under the sanitizers, the GL and X libraries SDL unloads
# at exit leave allocations LeakSanitizer can no longer name, so the player is not leak-checked
# here (the headless runs are).
start_player() {
  local log=$1
  shift
  SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$player" --verbose \
    --data "$work/data" --analytics-url "$reports" "$@" 2>"$log" &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pelindra$' 2>/dev/null | head -1) ||
    fail "no window appeared within 20 s"
  [ -n "$wid" ] || fail "no window appeared"
}

# Root-mean-square difference of two pictures, 0 (same) to 1.
difference() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p'; }
# Mean colour, as "r g b" in 0 … 255.
mean_colour() { identify -format '%[fx:int(255*mean.r)] %[fx:int(255*mean.g)] %[fx:int(255*mean.b)]\n' "$1"; }
# The colour at a window pixel, the same way.
colour_at() { identify -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]\n" "$1"; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
