#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary in a real X server: Help > Help opens "Pellam Help", a
# fixed tool window showing the help text beside the program (and no "Help
# file missing" box); Help > About opens "About", centred on the screen, and
# Enter closes it. The program is started from a folder of its own, so the
# help text is found beside the executable, not in the current folder.
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$(dirname "$0")/menu_steps.sh"
e2e_init "$0" "$@"

binary=$(realpath "$binary")
cd "$work"
e2e_launch
wait_focused "$wid"

menu_item 2 1
wait_window '^Pellam Help$' "no window titled Pellam Help"
help=$found
boxes=$(xdotool search --onlyvisible --name '^Kalvex$' | wc -l)
[ "$boxes" -eq 1 ] || fail "a message box came with the help window (help.txt not found beside $binary?)"

grep -q 'Icon (32 x 32)' <<<"$(xprop -len 100000000 -id "$help" _NET_WM_ICON)" || fail "the help window has not the program's icon"

# A tool window, fixed in size: 8160 x 7245 twips below its menu bar.
xprop -id "$help" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY || fail "the help window is not a tool window"
geometry_of "$help"
[ "$WW" -eq 544 ] || fail "help window width $WW, expected 544"
hints=$(xprop -id "$help" WM_NORMAL_HINTS)
grep -q "minimum size: 544 by $WH" <<<"$hints" && grep -q "maximum size: 544 by $WH" <<<"$hints" \
  || fail "the help window can be resized: $hints"

# Text: many dark pixels on the view's light background.
has_text() {
  dark=$(convert "$shot" -crop "$((WW - 40))x$((WH - 60))+$((WX + 10))+$((WY + 40))" +repage \
    -colorspace Gray -fx 'p<0.4' -format '%[fx:round(mean*w*h)]' info:)
  [ "$dark" -gt 500 ]
}
wait_shot "the help window shows no text" has_text

# Exit, the first command on its menu bar, closes it.
xdotool mousemove --sync $((WX + 15)) $((WY + 10)) click 1
wait_gone '^Pellam Help$' "Exit did not close the help window"

wait_focused "$wid"
menu_item 2 2
wait_window '^About$' "no window titled About"
about=$found
# Centred on the 1600 x 1000 screen, whatever frame the window manager adds.
about_centred() {
  geometry_of "$about"
  centre_x=$((WX + WW / 2))
  centre_y=$((WY + WH / 2))
  [ "${centre_x#-}" -ge 780 ] && [ "$centre_x" -le 820 ] && [ "$centre_y" -ge 470 ] && [ "$centre_y" -le 530 ]
}
wait_until "$e2e_deadline" about_centred || true
[ "$WW" -eq 312 ] && [ "$WH" -eq 253 ] || fail "About is ${WW}x${WH}, expected 312x253"
[ "${centre_x#-}" -ge 780 ] && [ "$centre_x" -le 820 ] && [ "$centre_y" -ge 470 ] && [ "$centre_y" -le 530 ] \
  || fail "About is not centred on the screen (centre $centre_x,$centre_y)"

# "Ok" has the focus: Enter closes the box.
wait_focused "$about"
xdotool key Return
wait_gone '^About$' "Enter did not close About"
echo "e2e_help${wm:+ ($wm)}: passed"
