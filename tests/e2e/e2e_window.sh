#!/usr/bin/env bash
# The real binary in a real X server: its window, a typed call seen in the
# pixels, and File > Exit by keyboard writing the settings file.
set -euo pipefail
. "$(dirname "$0")/common.sh"
e2e_init "$0" "$@"

name=$(basename "$binary")
e2e_launch
[ "$WIDTH" -eq 1282 ] || fail "window width $WIDTH, expected 1282"
[ -d "$AppData/$name" ] || fail "settings folder not created"

xdotool windowfocus --sync "$wid"
sleep 0.5
xdotool type --delay 50 12
xdotool key Return
sleep 1

e2e_shot "$work/shot.png"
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
e2e_wait_exit "File > Exit"
ini=$AppData/$name/$name.ini
[ -f "$ini" ] || fail "settings file not written"
grep -qx 'FontSz=33' "$ini" || fail "FontSz missing from $ini"
grep -qx 'AutoCallTm=10' "$ini" || fail "AutoCallTm missing from $ini"
echo "e2e_window${wm:+ ($wm)}: passed"
