#!/usr/bin/env bash
# The desktop player in a window wider than the game's 3:4: the picture keeps its shape between
# black bars, a click in a bar reaches nothing (even where the picture stretched over the whole
# window would have had its play image), a click in the picture lands on the design point under
# it, F11 switches fullscreen and back, and the window carries the app's icon and a minimum
# size; --scene opens the hair salon, and refuses a scene that is not there.
# usage: desktop_letterbox.sh PLAYER WM_CLOSE
set -euo pipefail
player=$1
closer=$2

screen=2048x1280
. "$(dirname "$0")/desktop_common.sh" "$@"
# Closes the player's window as a window manager would; it must end at once with status 0.
close_window() {
  "$closer" "$wid" || fail "could not ask the window to close"
  local status=0
  timeout 5 tail --pid="$pid" -f /dev/null || fail "the player did not end after its window closed"
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "the player ended with status $status"
}

# 2000 × 1024: the 768 × 1024 picture sits at x = 616 … 1383, bars either side.
start_player "$work/player.log" --size 2000x1024

seen=
for _ in $(seq 150); do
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
# The smallest the window manager may make it.
hints=$(xprop -id "$wid" WM_NORMAL_HINTS 2>&1 || true)
grep -q 'minimum size: 240 by 320' <<<"$hints" || fail "the window has no minimum size: $hints"

# In the right bar, on the play image's row: stretched over the window, this would be the play
# image (design x 537); letterboxed it is nothing.
xdotool mousemove --window "$wid" 1400 788 click 1
sleep 1
grep -q '^ccp(\|^method called$' "$work/player.log" && fail "a click in the bar reached the splash"

# The play image's centre, design (398, 236), is window pixel (616 + 398, 1024 - 236).
xdotool mousemove --window "$wid" 1014 788 click 1
for _ in $(seq 300); do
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
  for _ in $(seq 300); do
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

close_window
# --scene opens a scene no button leads to, after the same start-up; an unknown one is refused
# with the names there are.
start_player "$work/salon.log" --scene hair_sallon
for _ in $(seq 300); do
  grep -q '^usage report for hairsallon: ' "$work/salon.log" && break
  sleep 0.1
done
grep -q '^usage report for hairsallon: ' "$work/salon.log" || fail "--scene hair_sallon did not open the hair salon"
close_window
status=0
SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" timeout 20 "$player" --scene nowhere \
  --data "$work/data" --analytics-url "$reports" 2>"$work/nowhere.log" || status=$?
[ "$status" -eq 2 ] || fail "an unknown --scene ended with status $status, not 2"
grep -q 'there is no scene "nowhere"; the scenes are .*hair_sallon' "$work/nowhere.log" ||
  fail "an unknown --scene does not list the scenes: $(cat "$work/nowhere.log")"

echo "ok: letterboxed splash, bars black and deaf, exact fit inside, icon, F11 both ways, --scene"
