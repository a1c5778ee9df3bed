#!/usr/bin/env bash
# The desktop player in a virtual X display: it opens its window on the splash, a click on the
# play image opens the main menu, and closing the window ends the process at once with status 0.
# usage: desktop_window.sh PLAYER WM_CLOSE
set -euo pipefail
player=$1
closer=$2

screen=1024x1280
. "$(dirname "$0")/desktop_common.sh" "$@"

start_player "$work/player.log" --size 768x1024

# The first frames take a moment, longer on a loaded machine: look for up to 30 s.
seen=
for _ in $(seq 150); do
  import -window "$wid" "$work/splash.png" 2>/dev/null || true
  if [ -f "$work/splash.png" ] && d=$(difference "$work/splash.png" "$work/reference.png") &&
     [ -n "$d" ] && below "$d" 0.02; then
    seen=1
    break
  fi
  sleep 0.2
done
[ -n "$seen" ] || fail "the window does not show the splash (difference ${d:-none} from the reference)"
read -r r g b < <(mean_colour "$work/splash.png")
# The splash is a pink and violet picture: red and blue well above green.
{ [ "$r" -gt $((g + 30)) ] && [ "$b" -gt $((g + 10)) ]; } ||
  fail "the splash's colours are off: mean $r $g $b"

# The play image: design point (398, 236), y up, is window pixel (398, 788).
xdotool mousemove --window "$wid" 398 788 click 1
for _ in $(seq 300); do
  grep -q '^method called$' "$work/player.log" && break
  sleep 0.1
done
grep -q '^method called$' "$work/player.log" || fail "the click on the play image did not open the main menu"
sleep 0.5
import -window "$wid" "$work/menu.png"
d=$(difference "$work/menu.png" "$work/splash.png")
below 0.15 "$d" || fail "the window still looks like the splash (difference $d)"
# The main menu is a night sky: deep blue in the top corners, where the splash is pink.
for corner in "30 30" "738 30"; do
  read -r r g b < <(colour_at "$work/menu.png" $corner)
  { [ "$b" -gt $((r + 30)) ] && [ $((r + g + b)) -lt 300 ]; } ||
    fail "no night sky at window pixel ($corner) of the main menu: $r $g $b"
done

# Closing the window, as a window manager's close button does, ends the process within a second.
"$closer" "$wid" || fail "could not ask the window to close"
for _ in $(seq 20); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "the player still runs a second after its window was closed"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the player ended with status $status"
grep -q 'desktop: playing' "$work/player.log" || fail "the player's log is missing its start line"
echo "ok: splash shown, main menu opened, closed with status 0"
