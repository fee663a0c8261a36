#!/usr/bin/env bash
# The real binary in a real X server: its window, a typed call seen in the
# pixels, and File > Exit by keyboard writing the settings file.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --inside "$@"
fi
binary=$2

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A real X window, whatever platform the test run was given.
export QT_QPA_PLATFORM=xcb
export AppData=$work/appdata
mkdir -p "$AppData"
name=$(basename "$binary")
"$binary" &
pid=$!

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kalvex$' | head -n 1) || fail "no window titled Kalvex"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" -eq 1282 ] || fail "window width $WIDTH, expected 1282"
# The client area is 674 high below the menu bar.
menu=$((HEIGHT - 674))
[ "$menu" -gt 10 ] && [ "$menu" -lt 60 ] || fail "window height $HEIGHT does not hold 674 below a menu bar"
[ -d "$AppData/$name" ] || fail "settings folder not created"

xdotool windowfocus --sync "$wid"
sleep 0.5
xdotool type --delay 50 12
xdotool key Return
sleep 1

shot=$work/shot.png
import -window root "$shot"
# Pixel helpers over the screenshot, in client coordinates.
crop() { echo "${3}x${4}+$((X + $1))+$((Y + menu + $2))"; }
gray() { convert "$shot" -crop "$(crop "$@")" +repage -colorspace Gray -format '%[fx:mean]' info:; }
reds() { convert "$shot" -crop "$(crop "$@")" +repage -fx '(r>0.7&&g<0.3&&b<0.3)' -format '%[fx:round(mean*w*h)]' info:; }

# Buttons 12 and 13 stand at 4875 and 5280 twips, 420 down, 360 square.
b12=$(gray 328 30 18 18)
b13=$(gray 355 30 18 18)
awk -v a="$b12" -v b="$b13" 'BEGIN { exit !(a < b - 0.05) }' || fail "button 12 ($b12) not darker than button 13 ($b13)"
[ "$(reds 443 28 235 132)" -gt 50 ] || fail "no red in the current-number panel"
[ "$(reds 48 191 1200 100)" -gt 20 ] || fail "no red on the players' board"

# File > Exit by keyboard: Alt selects the menu bar, Down opens File, X exits.
xdotool key alt
sleep 0.3
xdotool key Down
sleep 0.3
xdotool key x
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running after File > Exit"
pid=
ini=$AppData/$name/$name.ini
[ -f "$ini" ] || fail "settings file not written"
grep -qx 'FontSz=33' "$ini" || fail "FontSz missing from $ini"
grep -qx 'AutoCallTm=10' "$ini" || fail "AutoCallTm missing from $ini"
echo "e2e_window: passed"
