#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary on Wayland, on a weston of its own with a 1024 x 768
# output: it starts, the compositor maps its main window on the output and
# shows the window's pixels, it stays up, a number typed on the
# compositor's keyboard is called, and SIGTERM ends it at once and cleanly.
#   e2e_wayland.sh BINARY
set -euo pipefail
. "$(dirname "$0")/common.sh"
if [ "${2:-}" != --inside ]; then
  command -v weston >/dev/null || fail "weston is not installed"
  exec "$(dirname "$0")/with-weston" 1024x768 "$0" "$1" --inside
fi
e2e_prepare "$1" ""
export QT_QPA_PLATFORM=wayland
screen_width=1024 screen_height=768

# The compositor's own account of its views: the main window's lines, from
# its header to the next view's.
main_view() {
  timeout 5 weston-debug scene-graph 2>/dev/null |
    awk "/^\t*View .*top-level window 'Kalvex'/ { on = 1; print; next } /^\t*(View|Layer) / { on = 0 } on"
}

"$binary" 2>"$work/stderr" &
pid=$!
view=
mapped_view() {
  view=$(main_view)
  [ -n "$view" ] && return 0
  e2e_running || fail "the program ended at once: $(tail -n 5 "$work/stderr")"
  return 1
}
wait_until "$e2e_deadline" mapped_view || fail "the compositor maps no window titled Kalvex"
grep -q "role xdg_toplevel" <<<"$view" || fail "the main window is not a toplevel: $view"

# Wholly on the output (its shadow included), as the compositor placed it.
read -r left top right bottom < <(sed -n 's/^\t*position: (\(-*[0-9]*\), \(-*[0-9]*\)) -> (\(-*[0-9]*\), \(-*[0-9]*\)).*/\1 \2 \3 \4/p' <<<"$view")
[ -n "${bottom:-}" ] || fail "no position in the compositor's view: $view"
[ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le "$screen_width" ] && [ "$bottom" -le "$screen_height" ] ||
  fail "the main window stands at ($left, $top) -> ($right, $bottom), off the ${screen_width} x ${screen_height} output"

# Its pixels are on the output: the screenshot of the whole output shows
# the window's light ground where it stands, not the compositor's dark
# background.
screenshot() {
  rm -f "$work"/shot/*.png
  mkdir -p "$work/shot"
  (cd "$work/shot" && timeout 10 weston-screenshooter) || fail "no screenshot from the compositor"
  shot=$(ls "$work"/shot/*.png)
}
window_gray() {
  convert "$shot" -crop "$((right - left - 40))x$((bottom - top - 80))+$((left + 20))+$((top + 60))" +repage \
    -colorspace Gray -format '%[fx:mean]' info:
}
light() {
  screenshot
  gray=$(window_gray)
  awk -v g="$gray" 'BEGIN { exit !(g > 0.7) }'
}
wait_until "$e2e_deadline" light || fail "the window's place on the output is dark ($gray): no buffer shown"
red_pixels() { convert "$shot" -fx '(r>0.7&&g<0.3&&b<0.3)' -format '%[fx:round(mean*w*h)]' info:; }
reds_before=$(red_pixels)

# The keyboard is the window's: the compositor activated it when it mapped
# it. A number typed there is called and turns red, and the program is
# still up after it.
DISPLAY=$WESTON_X_DISPLAY xdotool mousemove $((screen_width / 2)) $((screen_height / 2)) type --delay 50 12
DISPLAY=$WESTON_X_DISPLAY xdotool key Return
called() {
  screenshot
  reds_after=$(red_pixels)
  [ "$reds_after" -gt $((reds_before + 200)) ]
}
wait_until "$e2e_deadline" called ||
  fail "12 typed on the compositor's keyboard was not called ($reds_before red pixels before, $reds_after after)$(e2e_running || echo ': the program ended')"
e2e_running || fail "the program ended after a typed call: $(tail -n 5 "$work/stderr")"

kill -TERM "$pid"
status=0
wait_until "$e2e_deadline" eval '! e2e_running' || fail "still running $e2e_deadline s after SIGTERM"
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || [ "$status" -eq 143 ] || fail "SIGTERM ended it with status $status: $(tail -n 5 "$work/stderr")"
if grep -Ei "protocol error|wl_display|segmentation|abort|assert" "$work/stderr"; then
  fail "the program reported a fault on the way out"
fi
echo "PASS: mapped at ($left, $top) -> ($right, $bottom), a typed call shown, ended by SIGTERM ($status)"
