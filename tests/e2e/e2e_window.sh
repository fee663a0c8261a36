#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary in a real X server: its window centred, the whole board
# shown, a typed call seen in the pixels, Enter in the Font Size box, a
# number typed after the bingo announcement, the minimum size, and File >
# Exit by keyboard writing the settings file.
set -euo pipefail
. "$(dirname "$0")/common.sh"
e2e_init "$0" "$@"

# The bands of rows of a rectangle (client coordinates X Y W H) that hold
# dark pixels, one "first last" line each, counted from the rectangle's top.
ink_bands() {
  convert "$shot" -crop "$(crop "$@")" +repage -colorspace Gray -threshold 50% -negate -scale "1x${4}!" \
    -depth 16 txt:- |
    awk -F'[,:() ]+' 'NR > 1 { ink = ($4 > 0); if (ink && !prev) first = $2; if (!ink && prev) print first, $2 - 1; prev = ink }
                      END { if (prev) print first, NR - 2 }'
}

# The last line (or column) of a one-pixel strip that differs from the
# window's background: the board's frame, as the strip runs off the board.
last_edge() {
  convert "$shot" -crop "$(crop "$@")" +repage -colorspace Gray -depth 8 txt:- |
    awk -F'[,:() ]+' -v column="$5" 'NR > 1 && $4 < 230 { last = column ? $1 : $2 } END { print last }'
}

# Whether number button N of the first row is darker than the one after it,
# as a marked number is. The buttons stand 405 twips apart from 420, 420
# down, 360 square.
is_marked() {
  local left=$(((420 + ($1 - 1) * 405) / 15 + 3)) this next
  this=$(gray "$left" 30 18 18)
  next=$(gray $((left + 27)) 30 18 18)
  awk -v a="$this" -v b="$next" 'BEGIN { exit !(a < b - 0.05) }'
}
# Waits for the screenshots to show button N marked; fails with $2 after it.
button_marked() { wait_shot "button $1 not darker than button $(($1 + 1))$2" is_marked "$1"; }

name=$(basename "$binary")
e2e_launch
[ "$WIDTH" -eq 1282 ] || fail "window width $WIDTH, expected 1282"
[ -d "$AppData/$name" ] || fail "settings folder not created"

# Centred on the 1600 x 1000 screen with the frame the window manager drew.
centred() {
  e2e_geometry
  read -r fl fr ft fb < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',' ; echo 0 0 0 0)
  cx=$(((X - fl) * 2 + WIDTH + fl + fr))
  cy=$(((Y - ft) * 2 + HEIGHT + ft + fb))
  [ $((cx - 1600)) -ge -2 ] && [ $((cx - 1600)) -le 2 ] && [ $((cy - 1000)) -ge -2 ] && [ $((cy - 1000)) -le 2 ]
}
wait_until "$e2e_deadline" centred || fail "window with frame ($fl $fr $ft $fb) at $X,$Y is not centred on the screen"
[ -n "$wm" ] && [ "$ft" -eq 0 ] && fail "no frame under $wm"

# At 33 points the whole board shows: its edges 10 px above the client
# area's bottom and 13 px left of its right, five rows of glyphs of one
# height inside its view, clean background below the O row.
painted() { [ -n "$(ink_bands 49 192 1219 471)" ]; }
wait_shot "the board was never painted" painted
bottom=$(last_edge 600 560 1 114 0)
[ $((560 + bottom)) -eq 663 ] || fail "the board's bottom edge is at $((560 + bottom)), expected 663"
right=$(last_edge 1200 380 82 1 1)
[ $((1200 + right)) -eq 1268 ] || fail "the board's right edge is at $((1200 + right)), expected 1268"
mapfile -t rows < <(ink_bands 49 192 1219 471)
[ "${#rows[@]}" -eq 5 ] || fail "the board shows ${#rows[@]} rows of glyphs, expected 5: ${rows[*]}"
read -r first_top first_bottom <<<"${rows[0]}"
for row in "${rows[@]}"; do
  read -r top bottom <<<"$row"
  [ $((bottom - top)) -eq $((first_bottom - first_top)) ] || fail "a row of glyphs is cut: ${rows[*]}"
done
[ "$bottom" -lt 469 ] || fail "the O row's glyphs reach the board's bottom edge: ${rows[*]}"

wait_focused "$wid"
xdotool type --delay 50 12
xdotool key Return

called_12() { is_marked 12 && [ "$(reds 443 28 235 132)" -gt 50 ] && [ "$(reds 48 191 1200 100)" -gt 20 ]; }
wait_shot "12 typed is not marked, red in the current-number panel and on the players' board" called_12

# The Font Size box: a click puts the focus in it, the size typed over its
# text and Enter redraw the board larger and hand the focus back to the
# entry box, where a typed number calls.
click 71 178
xdotool key ctrl+a
xdotool type --delay 50 60
xdotool key Return
# Left of the scroll bar the rows that do not fit bring.
larger() {
  mapfile -t rows < <(ink_bands 49 192 1180 471)
  read -r top bottom <<<"${rows[0]:-0 0}"
  [ $((bottom - top)) -gt $(((first_bottom - first_top) * 3 / 2)) ]
}
wait_shot "the board was not redrawn larger: at 33 points its first row is $first_top $first_bottom" larger
xdotool type --delay 50 5
xdotool key Return
button_marked 5 ": 5 typed after the font size was not called"

# Bingo (at 17535, 2520 twips), closed by a click on the word: the keyboard
# is back in the entry box, where 7 and Enter call 7.
click 1218 179
wait_window '^Form1$' "no announcement window"
geometry_of "$found"
xdotool mousemove --sync $((WX + WW / 2)) $((WY + WH / 2)) click 1
wait_gone '^Form1$' "a click did not close the announcement"
xdotool type --delay 50 7
xdotool key Return
button_marked 7 ": 7 typed after the announcement closed was not called"

# A click on a button calls it: on button 1, which the window was designed
# with, and on button 3, one of the copies made of it at start-up.
click $(((420 + 180) / 15)) $(((420 + 180) / 15))
button_marked 1 ": a click on button 1 did not call it"
click $(((420 + 2 * 405 + 180) / 15)) $(((420 + 180) / 15))
button_marked 3 ": a click on button 3 did not call it"

# Dragged smaller than 14025 x 9000 twips outside, the window snaps back to
# a client area of 926 x 548 pixels.
xdotool windowsize "$wid" 500 300
snapped() {
  e2e_geometry
  [ "$WIDTH" -eq 926 ] && [ "$HEIGHT" -eq $((548 + menu)) ]
}
wait_until "$e2e_deadline" snapped ||
  fail "window at $WIDTH x $HEIGHT after 500 x 300, expected 926 x $((548 + menu))"

# File > Exit by keyboard: Alt selects the menu bar, Down opens File, X exits.
xdotool key alt Down x
e2e_wait_exit "File > Exit"
ini=$AppData/$name/$name.ini
[ -f "$ini" ] || fail "settings file not written"
grep -qx 'FontSz=60' "$ini" || fail "FontSz=60 missing from $ini"
grep -qx 'AutoCallTm=10' "$ini" || fail "AutoCallTm missing from $ini"
echo "e2e_window${wm:+ ($wm)}: passed"
