#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window at start on the screens halls have: a projector of 1024 x 768,
# a television of 1280 x 720, a laptop of 1366 x 768, the 1600 x 1000
# desktop, and that desktop at 200 % scaling. Where the screen holds the
# window it opens centred at its design size; where it does not, it fills
# the screen (never below the smallest size the window keeps) with its frame's
# top left, the title bar and the menus, on the screen; File > Exit is
# reached with the mouse. Each start's frame is printed.
set -euo pipefail

if [ "${1:-}" != --inside ] && [ "${3:-}" != --one ]; then
  binary=$1
  wm=${2:-}
  for screen in 1024x768 1280x720 1366x768 1600x1000 1600x1000@2; do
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
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kalvex$' | head -n 1) || fail "$label: no window titled Kalvex"

# The frame around the window, once the window manager and the program have
# settled it: two readings a while apart that agree.
frame() {
  e2e_geometry
  read -r fl fr ft fb < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ','; echo 0 0 0 0)
  echo "$((X - fl)) $((Y - ft)) $((WIDTH + fl + fr)) $((HEIGHT + ft + fb))"
}
last=
for _ in $(seq 40); do
  sleep 0.25
  now=$(frame)
  [ "$now" = "$last" ] && break
  last=$now
done
read -r fx fy fw fh <<<"$now"
e2e_geometry
echo "$label: frame at $fx,$fy size ${fw}x${fh} (window ${WIDTH}x${HEIGHT})"

# The design size and the smallest the window keeps, in the screen's pixels.
design_w=$((1282 * scale))
min_w=$((926 * scale))
[ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] || fail "$label: the frame's top left $fx,$fy is off the screen"
[ "$WIDTH" -ge "$min_w" ] || fail "$label: window width $WIDTH below the smallest, $min_w"
[ "$WIDTH" -le "$design_w" ] || fail "$label: window width $WIDTH above the design width $design_w"
if [ "$fw" -le "$screen_w" ] && [ "$fh" -le "$screen_h" ]; then
  # Centred where it fits.
  cx=$((fx * 2 + fw - screen_w))
  cy=$((fy * 2 + fh - screen_h))
  [ "${cx#-}" -le 2 ] && [ "${cy#-}" -le 2 ] || fail "$label: frame at $fx,$fy size ${fw}x${fh} not centred"
fi
if [ $((design_w + 20)) -le "$screen_w" ] && [ $((740 * scale)) -le "$screen_h" ]; then
  [ "$WIDTH" -eq "$design_w" ] || fail "$label: the screen holds the design size, the window is $WIDTH wide"
else
  # As large as the screen allows: it reaches the screen's right edge or
  # stands at its smallest.
  [ $((fx + fw)) -ge $((screen_w - 2)) ] || [ "$WIDTH" -eq "$min_w" ] ||
    fail "$label: window ${WIDTH} wide leaves the screen's width $screen_w unused"
fi

# File > Exit with the mouse: the File menu's title lies at the client's top left.
xdotool mousemove --sync $((X + 12 * scale)) $((Y + 8 * scale)) click 1
sleep 0.5
menu_wid=$(xdotool search --onlyvisible --class kalvex | grep -vx "$wid" | head -n 1) || true
[ -n "$menu_wid" ] || fail "$label: the File menu did not open"
geometry_of "$menu_wid"
# The last of the menu's three items is Exit.
xdotool mousemove --sync $((WX + WW / 2)) $((WY + WH - WH / 6)) click 1
e2e_wait_exit "$label: File > Exit clicked"
