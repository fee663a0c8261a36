#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window at start on the screens halls have: a projector of 800 x 600
# or 1024 x 768, a television of 1280 x 720, a laptop of 1366 x 768, the
# 1600 x 1000 desktop, and 1920 x 1080 and that desktop at 200 % scaling.
# Where the screen holds the window it opens centred at its design size;
# where it does not, the whole window is laid out smaller, by one factor,
# and lies on the screen: the frame, every control of the desk inside the
# window, and all five rows of the board at the starting font size. Bingo
# and Pause are clicked where the factor puts them and do what they do;
# File > Exit is reached with the mouse. Each start's frame and factor are
# printed.
set -euo pipefail

if [ "${1:-}" != --inside ] && [ "${3:-}" != --one ]; then
  binary=$1
  wm=${2:-}
  for screen in 800x600 1024x768 1280x720 1366x768 1600x1000 1920x1080@2 1600x1000@2; do
    E2E_SCREEN=${screen%@*} E2E_SCALE=$([ "$screen" != "${screen%@*}" ] && echo "${screen#*@}" || echo 1) \
      "$0" "$binary" "$wm" --one || exit 1
  done
  echo "e2e_screens${wm:+ ($wm)}: passed"
  exit 0
fi

. "$(dirname "$0")/common.sh"
e2e_init "$0" "$@"
scale=${E2E_SCALE:-1}
[ "$scale" = 1 ] || export QT_SCALE_FACTOR=$scale
read -r screen_w screen_h < <(tr x ' ' <<<"${E2E_SCREEN:-1600x1000}")
label="${screen_w}x${screen_h}${QT_SCALE_FACTOR:+ at scale $QT_SCALE_FACTOR}${wm:+, $wm}"

"$binary" &
pid=$!
wid=$(timeout "$e2e_deadline" xdotool search --sync --onlyvisible --name '^Kalvex$' | head -n 1) || fail "$label: no window titled Kalvex"
wait_placed "$wid"

# The frame around the window, once the window manager and the program have
# settled it: on the screen, and centred on it or reaching its right or
# bottom edge. Should it never settle, the checks below say how it lies.
frame() {
  e2e_geometry
  read -r fl fr ft fb < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ','; echo 0 0 0 0)
  echo "$((X - fl)) $((Y - ft)) $((WIDTH + fl + fr)) $((HEIGHT + ft + fb))"
}
settled() {
  read -r fx fy fw fh <<<"$(frame)"
  local cx=$((fx * 2 + fw - screen_w)) cy=$((fy * 2 + fh - screen_h))
  [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$screen_w" ] && [ $((fy + fh)) -le "$screen_h" ] &&
    { { [ "${cx#-}" -le 2 ] && [ "${cy#-}" -le 2 ]; } ||
      [ $((fx + fw)) -ge $((screen_w - 2 * scale)) ] || [ $((fy + fh)) -ge $((screen_h - 2 * scale)) ]; }
}
wait_until "$e2e_deadline" settled || true
e2e_geometry
echo "$label: frame at $fx,$fy size ${fw}x${fh} (window ${WIDTH}x${HEIGHT})"

# The window's own pixels (the screen's over the scale); the factor it is
# laid out at, from its client area's width (19230 twips at factor 1).
[ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$screen_w" ] && [ $((fy + fh)) -le "$screen_h" ] ||
  fail "$label: the frame at $fx,$fy size ${fw}x${fh} leaves the screen"
design_w=$((1282 * scale))
factor=$(awk -v w="$WIDTH" -v s="$scale" 'BEGIN { f = w / s / 1282; printf "%.3f", (f > 1 ? 1 : f) }')
# The client area's height at the factor, below the menu bar.
menu=$((HEIGHT - $(awk -v f="$factor" -v s="$scale" 'BEGIN { printf "%d", int(674 * f + 0.5) * s }')))
echo "$label: frame at $fx,$fy size ${fw}x${fh} (window ${WIDTH}x${HEIGHT}), factor $factor, menu bar $menu"
[ "$menu" -gt 0 ] && [ "$menu" -lt $((40 * scale)) ] || fail "$label: a menu bar of $menu pixels"
if [ $((design_w + 20)) -le "$screen_w" ] && [ $((740 * scale)) -le "$screen_h" ]; then
  [ "$WIDTH" -eq "$design_w" ] || fail "$label: the screen holds the design size, the window is $WIDTH wide"
  cx=$((fx * 2 + fw - screen_w))
  cy=$((fy * 2 + fh - screen_h))
  [ "${cx#-}" -le 2 ] && [ "${cy#-}" -le 2 ] || fail "$label: frame at $fx,$fy size ${fw}x${fh} not centred"
else
  # As large as the screen allows: it fills the screen's width or height.
  [ $((fx + fw)) -ge $((screen_w - 2 * scale)) ] || [ $((fy + fh)) -ge $((screen_h - 2 * scale)) ] ||
    fail "$label: frame ${fw}x${fh} leaves the screen $screen_w x $screen_h unused"
  awk -v f="$factor" 'BEGIN { exit !(f >= 0.615 && f < 1) }' || fail "$label: factor $factor"
fi

# A place in twips as the window's pixels on the screen.
px() { awk -v t="$1" -v f="$factor" -v s="$scale" 'BEGIN { printf "%d", int(t * f / 15 + 0.5) * s }'; }
# The right and bottom edges of the desk's farthest controls: the pattern
# card (16800 + 2205), Bingo (17535 + 1485, 2520 + 330) and the board's
# bottom (Height - 935 twips outside, at the starting size).
[ "$(px 19020)" -le "$WIDTH" ] || fail "$label: Bingo's right edge at $(px 19020) outside the window's $WIDTH"
[ $((menu + $(px 2850))) -le "$HEIGHT" ] || fail "$label: the desk's last row outside the window's height $HEIGHT"

# All five rows of the board, whole, at the starting size (33 points): five
# bands of dark glyphs inside the board's view (720, 2865 twips; its height
# 7095 at the design size, 3800 less than the outer height).
board_h=$((HEIGHT - menu - $(px 2865) - $(px 150)))
shot=$work/start.png
crop() { echo "${3}x${4}+$((X + $1))+$((Y + menu + $2))"; }
board_rows() {
  import -window root "$shot"
  mapfile -t rows < <(convert "$shot" -crop "$(crop "$(px 740)" "$(px 2880)" "$((WIDTH - $(px 1100)))" "$board_h")" +repage \
  -colorspace Gray -threshold 50% -negate -scale "1x${board_h}!" -depth 16 txt:- |
  awk -F'[,:() ]+' 'NR > 1 { ink = ($4 > 0); if (ink && !prev) first = $2; if (!ink && prev) print first, $2 - 1; prev = ink }
                    END { if (prev) print first, "edge" }')
  [ "${#rows[@]}" -eq 5 ]
}
# Once painted; should five never show, the checks below say what does.
wait_until "$e2e_deadline" board_rows || true
[ "${#rows[@]}" -eq 5 ] || fail "$label: ${#rows[@]} bands of numbers on the board (${rows[*]}), not five"
[[ "${rows[4]}" != *edge ]] || fail "$label: the O row runs off the board's bottom (${rows[*]})"

# Bingo (17535, 2520 twips, 1485 x 330) brings the announcement over the
# window; a click on it takes it away.
click_twips() { xdotool mousemove --sync $((X + $(px "$1"))) $((Y + menu + $(px "$2"))) click 1; }
click_twips $((17535 + 742)) $((2520 + 165))
wait_window '^Form1$' "$label: Bingo brought no announcement"
geometry_of "$found"
xdotool mousemove --sync $((WX + WW / 2)) $((WY + WH / 2)) click 1
wait_gone '^Form1$' "$label: the announcement stayed"

# "Auto Draw Every" (4020, 2580 twips) enables Pause (15540, 2520 twips,
# 1800 x 330); a click on Pause turns its caption to Play.
pause_seen() {
  import -window root "$work/pause.png"
  convert "$work/pause.png" -crop "$(px 1500)x$(px 240)+$((X + $(px 15690)))+$((Y + menu + $(px 2565)))" +repage rgb:- | md5sum
}
disabled=$(pause_seen)
# On the smallest screens the desk's row gives its captions room and the
# box stands a little to the right: its middle lies inside it everywhere.
click_twips $((4020 + 900)) $((2580 + 97))
wait_until "$e2e_deadline" eval '[ "$(pause_seen)" != "$disabled" ]' ||
  fail "$label: Pause looks the same after Auto Draw was ticked"
enabled=$(pause_seen)
click_twips $((15540 + 900)) $((2520 + 165))
# The pointer goes back where it was when Pause was seen enabled, so that
# its hover look is no change of caption.
xdotool mousemove --sync $((X + $(px $((4020 + 900))))) $((Y + menu + $(px $((2580 + 97)))))
wait_until "$e2e_deadline" eval '[ "$(pause_seen)" != "$enabled" ]' || fail "$label: Pause did not change when clicked"

# File > Exit with the mouse: the File menu's title lies at the client's top left.
xdotool mousemove --sync $((X + 12 * scale)) $((Y + menu / 2)) click 1
menu_open() { menu_wid=$(xdotool search --onlyvisible --class kalvex | grep -vx "$wid" | head -n 1) && [ -n "$menu_wid" ]; }
wait_until "$e2e_deadline" menu_open || fail "$label: the File menu did not open"
geometry_of "$menu_wid"
# The last of the menu's items is Exit.
xdotool mousemove --sync $((WX + WW / 2)) $((WY + WH - WH / 8)) click 1
e2e_wait_exit "$label: File > Exit clicked"
