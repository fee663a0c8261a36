#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The keyboard while auto-draw runs, in the real window: ticking "Auto Draw
# Every" leaves the focus on Pause; there P pauses (Pause reads Play), P
# again resumes (it reads Pause), and 12 typed and Enter calls 12 (its
# number button darkens) while the draw goes on: the Enter does not press
# Pause.
set -euo pipefail
. "$(dirname "$0")/common.sh"
e2e_init "$0" "$@"

e2e_launch
xdotool windowfocus --sync "$wid" 2>/dev/null || true

# Pause (15540, 2520 twips, 1800 x 330) as drawn now, within its border.
pause_seen() {
  e2e_shot "$work/pause.png"
  convert "$shot" -crop "$(crop 1040 170 112 18)" +repage rgb:- | md5sum
}
# Pause once it is drawn to the end: the same picture twice running.
pause_settled() {
  local last now
  last=$(pause_seen)
  for _ in $(seq 600); do
    sleep 0.1
    now=$(pause_seen)
    [ "$now" = "$last" ] && break
    last=$now
  done
  echo "$now"
}
# Waits until Pause is drawn as $1 describes ("is" a picture, or "is not"),
# up to a minute.
wait_pause() {
  local want=$1 picture=$2 why=$3
  for _ in $(seq 600); do
    now=$(pause_seen)
    if [ "$want" = is ]; then [ "$now" = "$picture" ] && return 0; else [ "$now" != "$picture" ] && return 0; fi
    sleep 0.1
  done
  fail "$why"
}
# Number button 12 (the twelfth of the first row: 420 + 11 x 405, 420
# twips, 360 square), sampled inside its border beside its caption.
button12() {
  e2e_shot "$work/button.png"
  gray 327 30 4 4
}
unmarked=$(button12)

disabled=$(pause_settled)
# "Auto Draw Every" stands at 4020, 2580 twips.
click 276 178
wait_pause "is not" "$disabled" "Pause did not come on when Auto Draw Every was ticked"
running=$(pause_settled)

xdotool key --clearmodifiers p
wait_pause "is not" "$running" "P with the focus on Pause did not pause the draw"
xdotool key --clearmodifiers p
wait_pause is "$running" "P again did not resume the draw"

xdotool key --clearmodifiers 1 2 Return
called=
for _ in $(seq 600); do
  now=$(button12)
  if awk -v a="$now" -v b="$unmarked" 'BEGIN { exit !(a < b - 0.1) }'; then
    called=1
    break
  fi
  sleep 0.1
done
[ -n "$called" ] || fail "12 typed and Enter with the focus on Pause did not call 12 (its button's grey stayed $now)"
# The Enter that called 12 is handled by now: Pause still reads Pause.
[ "$(pause_seen)" = "$running" ] || fail "12 and Enter paused the draw"
echo "e2e_autodraw_keys${wm:+ ($wm)}: passed"
