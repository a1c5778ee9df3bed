#!/usr/bin/env bash
# The desktop player in a window wider than the game's 3:4: the picture keeps its shape between
# black bars, a click in a bar reaches nothing (even where the picture stretched over the whole
# window would have had its play image), a click in the picture lands on the design point under
# it, F11 switches fullscreen and back, and the window carries the app's icon.
# usage: desktop_letterbox.sh PLAYER WM_CLOSE
set -euo pipefail
player=$1
closer=$2

if [ "${3:-}" != --inside ]; then
  command -v xvfb-run >/dev/null || { echo "xvfb-run is missing; skipped"; exit 77; }
  for tool in xdotool xprop import compare identify convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/install-deps.sh)"; exit 1; }
  done
  exec xvfb-run -a -s "-screen 0 2048x1280x24" bash "$0" "$player" "$closer" --inside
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
. "$(dirname "$0")/pictures.sh"
reports=http://127.0.0.1:9/collect

printf 'frames 5\nshot %s\n' "$work/reference.png" >"$work/splash.txt"
"$player" --headless --render --data "$work/reference-data" --analytics-url "$reports" \
  --script "$work/splash.txt" >/dev/null 2>&1 || fail "the headless reference splash was not drawn"

# 2000 × 1024: the 768 × 1024 picture sits at x = 616 … 1383, bars either side.
SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$player" --verbose --size 2000x1024 \
  --data "$work/data" --analytics-url "$reports" 2>"$work/player.log" &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pelindra$' 2>/dev/null | head -1) ||
  fail "no window appeared within 20 s"
[ -n "$wid" ] || fail "no window appeared"

seen=
for _ in $(seq 50); do
  import -window "$wid" "$work/window.png" 2>/dev/null || true
  if [ -f "$work/window.png" ]; then
    convert "$work/window.png" -crop 768x1024+616+0 +repage "$work/picture.png"
    if d=$(difference "$work/picture.png" "$work/reference.png") && [ -n "$d" ] && below "$d" 0.02; then
      seen=1
      break
    fi
  fi
  sleep 0.2
done
[ -n "$seen" ] || fail "the letterbox does not hold the splash at its design size (difference ${d:-none})"
for point in "300 500" "1700 500" "610 10" "1390 1000"; do
  read -r r g b < <(colour_at "$work/window.png" $point)
  [ $((r + g + b)) -eq 0 ] || fail "the bar at ($point) is not black: $r $g $b"
done

# The icon the window manager would show: the app's 114-pixel icon.
icon=$(xprop -id "$wid" _NET_WM_ICON 2>&1 || true)
grep -q 'Icon (114 x 114)' <<<"$icon" || fail "the window has no 114x114 icon: ${icon:0:100}"

# In the right bar, on the play image's row: stretched over the window, this would be the play
# image (design x 537); letterboxed it is nothing.
xdotool mousemove --window "$wid" 1400 788 click 1
sleep 1
grep -q '^ccp(\|^method called$' "$work/player.log" && fail "a click in the bar reached the splash"

# The play image's centre, design (398, 236), is window pixel (616 + 398, 1024 - 236).
xdotool mousemove --window "$wid" 1014 788 click 1
for _ in $(seq 50); do
  grep -q '^method called$' "$work/player.log" && break
  sleep 0.1
done
grep -q '^method called$' "$work/player.log" || fail "the click on the play image did not open the main menu"
grep -q '^ccp(POSX\*398,POSY\*236)$' "$work/player.log" ||
  fail "the click did not land on design point (398, 236): $(grep '^ccp' "$work/player.log")"

# F11: fullscreen, the picture letterboxed anew; F11 again: the window as it was. With no window
# manager under Xvfb the X window itself keeps its size, so the player's own account of the size
# SDL gives it is what is read.
waitlog() {
  for _ in $(seq 50); do
    grep -q "$1" "$work/player.log" && return 0
    sleep 0.1
  done
  fail "$2"
}
xdotool key --window "$wid" F11
waitlog '^desktop: fullscreen$' "F11 did not switch to fullscreen"
waitlog '^desktop: the window is 2048x1280, the picture 960x1280 at (544, 0)$' \
  "the fullscreen picture was not letterboxed: $(grep 'the window is' "$work/player.log" || true)"
xdotool key --window "$wid" F11
waitlog '^desktop: in a window$' "F11 did not leave fullscreen"
waitlog '^desktop: the window is 2000x1024, the picture 768x1024 at (616, 0)$' \
  "the window did not come back to 2000x1024: $(grep 'the window is' "$work/player.log" || true)"

"$closer" "$wid" || fail "could not ask the window to close"
status=0
timeout 5 tail --pid="$pid" -f /dev/null || fail "the player did not end after its window closed"
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the player ended with status $status"
echo "ok: letterboxed splash, bars black and deaf, exact fit inside, icon, F11 both ways"
