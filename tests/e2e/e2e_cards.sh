#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checking claimed cards in the real window: Ctrl+K at once after start-up;
# Four Corner chosen and four numbers called; File > Check Card by keyboard
# shows card 1 of series 1 won at the fourth call and card 2 not yet won, with its daubs; Escape
# closes the window and the next typed number is called. Ctrl+K from the
# entry box opens it again; the players' display then shows the checked
# card, outlined, until the check window closes with Enter, after which a
# typed number is called again; Ctrl+K at the open display opens it too.
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$(dirname "$0")/menu_steps.sh"
e2e_init "$0" "$@"

focus_window() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  wait_for "window $1 did not get the keyboard" e2e_focused "$1"
}
# Pixels of a window, by colour: the daubs' red and the outline's blue.
window_pixels() {
  geometry_of "$1"
  convert "$shot" -crop "${WW}x${WH}+${WX}+${WY}" +repage -fx "$2" -format '%[fx:round(mean*w*h)]' info:
}
daub_red='(r>0.6&&g<0.15&&b<0.15)'
outline_blue='(r<0.15&&g>0.15&&g<0.4&&b>0.75)'
# Waits, up to 100 screenshots, until the display's outline pixels compare
# ($1: -lt, -gt) with $2; fails with $3.
wait_outline() {
  for _ in $(seq 100); do
    e2e_shot "$work/display.png"
    [ "$(window_pixels "$display" "$outline_blue")" "$1" "$2" ] && return 0
    sleep 0.1
  done
  fail "$3"
}
# The current-number panel, to tell a new call by: 6645, 420 twips; 3525 x 1980.
current_number() {
  e2e_shot "$work/current.png"
  convert "$shot" -crop "$(crop 443 28 235 132)" +repage "$1"
}
verify_called_after() {
  current_number "$work/before.png"
  xdotool type --delay 50 "$1"
  xdotool key Return
  wait_until "$e2e_deadline" current_changed ||
    fail "$1 typed after $2 was not called (the current number changed in ${changed} pixels)"
}
current_changed() {
  current_number "$work/after.png"
  changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
  [ "${changed%% *}" -gt 100 ]
}

e2e_launch
# Straight after start-up, before any click, as the caller types the first
# number: Ctrl+K opens the check window, without a window manager too.
wait_for "the main window did not take the keyboard at start-up" e2e_focused "$wid"
xdotool key ctrl+k
wait_window '^Check Card$' "no Check Card window from Ctrl+K straight after start-up"
xdotool key Escape
wait_gone '^Check Card' "Escape left the check window open"
focus_window "$wid"
# The pattern button "Four Corner": 13965 + 0, 105 + 340 twips, 975 x 255.
click 963 38
for n in 1 63 15 75; do
  xdotool type --delay 50 "$n"
  xdotool key Return
done

# File > Check Card, File's fourth item.
menu_item 1 4
wait_window '^Check Card$' "no Check Card window from the menu"
check=$found
xdotool type --delay 50 1
xdotool key Return
wait_window '^Check Card - Series 1, card 1 - BINGO on Four Corner, won at call 4, O 75$' "card 1 is not won at the fourth call"
daubed() {
  red=$(window_pixels "$check" "$daub_red")
  [ "$red" -gt 3000 ]
}
wait_shot "the won card does not show its red daubs" daubed
xdotool key ctrl+a
xdotool type --delay 50 2
xdotool key Return
wait_window '^Check Card - Series 1, card 2 - Not yet, still needed: B 13, O 62$' "card 2 is not shown as not yet won"
xdotool key Escape
wait_gone '^Check Card' "Escape left the check window open"
verify_called_after 7 "Escape"

# Ctrl+K from the entry box.
xdotool key ctrl+k
wait_window '^Check Card$' "no Check Card window from Ctrl+K"
check=$found
xdotool type --delay 50 1
xdotool key Return
wait_window '^Check Card - Series 1, card 1 - BINGO on Four Corner' "card 1 is not won after Ctrl+K"

# File > Players' Display, File's fifth item: the checked card covers it.
focus_window "$wid"
menu_item 1 5
wait_window "Players' Display" "no players' display"
display=$found
card_shown() {
  blue=$(window_pixels "$display" "$outline_blue")
  red=$(window_pixels "$display" "$daub_red")
  [ "$blue" -gt 5000 ] && [ "$red" -gt 10000 ]
}
wait_until "$e2e_deadline" e2e_shot_then card_shown ||
  fail "the display shows $blue pixels of outline and $red of daubs, too few for the checked card"
# On the desk's own screen the check works from the display alone: its
# window gives way, and the display keeps the keyboard. Escape closes the
# check and leaves the display, a second Escape closes the display.
wait_gone '^Check Card' "the check window stands over the players' display"
xdotool key Escape
wait_outline -lt 500 "Escape left the check on the display"
[ -n "$(xdotool search --onlyvisible --name "Players' Display" 2>/dev/null | head -n 1)" ] ||
  fail "Escape closed the display with the check"
xdotool key Escape
wait_gone "Players' Display" "a second Escape left the display open"
focus_window "$wid"
verify_called_after 9 "the display closed"

# With the display open and holding the keyboard, as on a single screen,
# Ctrl+K checks a card there: typed at the display, shown on it.
menu_item 1 5
wait_window "Players' Display" "no players' display the second time"
display=$found
wait_for "the players' display did not take the keyboard" e2e_focused "$found"
xdotool key ctrl+k
xdotool type --delay 50 1
xdotool key Return
wait_outline -gt 5000 "the card checked at the display is not shown there"
[ -z "$(xdotool search --onlyvisible --name '^Check Card' 2>/dev/null | head -n 1)" ] ||
  fail "the check window stands over the display"
xdotool key Escape
xdotool key Escape
wait_gone "Players' Display" "two Escapes left the display open"
echo "e2e_cards${wm:+ ($wm)}: passed"
