#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Auto-draw and the bingo announcement in the real window, judged by what
# the program itself shows: ticking the box starts the countdown, whose
# label shows one count before the first draw comes; Pause and Play show in
# the button's caption and the label; Bingo pauses drawing and lays a
# frameless window of the main window's outer size over it, flashing large
# coloured letters in its middle; once a click takes it away, the label
# still reads as Pause left it (no tick, so no draw, came meanwhile), and
# Play brings the next draw.
set -euo pipefail
. "$(dirname "$0")/common.sh"
e2e_init "$0" "$@"

name=$(basename "$binary")
mkdir -p "$AppData/$name"
printf '[Options]\r\nFontSz=33\r\nAutoCallTm=5\r\n' >"$AppData/$name/$name.ini"

e2e_launch
wait_focused "$wid"

region() { convert "$shot" -crop "$(crop "$@")" +repage rgb:- | md5sum; }
# The current and past numbers and the ball counter: what a draw changes.
calls_seen() {
  {
    convert "$shot" -crop "$(crop 443 28 480 132)" +repage rgb:-
    convert "$shot" -crop "$(crop 672 170 100 16)" +repage rgb:-
  } | md5sum
}
# The countdown label (8820, 2580 twips) and the Pause button's caption
# (15540, 2520 twips).
countdown() { region 586 170 84 16; }
caption() { region 1040 170 112 18; }
# "Auto Draw Every" stands at 4020, 2580 twips, Pause at 15540, 2520 twips.
tick_box() { click 276 178; }
# The pointer then moves off the button, which shows it as it does without.
press_pause() {
  click 1096 179
  xdotool mousemove --sync $((X + 600)) $((Y + menu + 400))
}

e2e_shot "$work/start.png"
no_count=$(countdown)

# Ticked, the label shows one count (1) before the first draw. Should the
# screenshots miss that second, the box is cleared and ticked again.
attempts=0
while :; do
  attempts=$((attempts + 1))
  [ "$attempts" -le 10 ] || fail "the label never showed a count before the first draw ($attempts tries)"
  e2e_shot "$work/before.png"
  before=$(calls_seen)
  tick_box
  counts=()
  end=$((SECONDS + e2e_deadline))
  while :; do
    e2e_shot "$work/counting.png"
    [ "$(calls_seen)" != "$before" ] && break
    c=$(countdown)
    [ "$c" = "$no_count" ] || [[ " ${counts[*]} " == *" $c "* ]] || counts+=("$c")
    [ "$SECONDS" -lt "$end" ] || fail "no number drawn after ticking the box"
  done
  [ "${#counts[@]}" -le 1 ] || fail "the label showed ${#counts[@]} counts before the first draw"
  [ "${#counts[@]}" -eq 1 ] && break
  tick_box
  wait_shot "clearing the box did not empty the label" eval '[ "$(countdown)" = "$no_count" ]'
done
running=$(caption)
echo "first draw after one count ($attempts tries)"

# Pause: the caption and the label change; Play: the caption is back and
# the next tick shows a count again.
press_pause
wait_shot "Pause did not change its caption" eval '[ "$(caption)" != "$running" ]'
play=$(caption)
paused=$(countdown)
[ "$paused" != "$no_count" ] || fail "the label is empty after Pause"
press_pause
wait_shot "Play did not bring the countdown back" eval '[ "$(caption)" = "$running" ] && [ "$(countdown)" != "$paused" ]'

# The Bingo button stands at 17535, 2520 twips.
click 1218 179
wait_window '^Form1$' "no announcement window"
bingo=$found

# The main window's outer rectangle: its client area and any frame around it.
extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
read -r left right top bottom <<<"${extents:-0 0 0 0}"
geometry_of "$bingo"
bx=$WX by=$WY bw=$WW bh=$WH
want="$((X - left)),$((Y - top)) $((WIDTH + left + right))x$((HEIGHT + top + bottom))"
got="$bx,$by ${bw}x$bh"
[ "$got" = "$want" ] || fail "announcement at $got, the main window's outer rectangle is $want"

# Letters in the middle of the announcement, sampled until they have been
# seen coloured: always there (white, black or coloured on the grey). The
# word is coloured for a quarter of a second in every half.
region="300x120+$((bx + bw / 2 - 150))+$((by + bh / 2 - 60))"
letters() { convert "$shot" -crop "$region" +repage -fx '(min(r,g,b)>0.99||max(r,g,b)<0.1||max(r,g,b)-min(r,g,b)>0.5)' -format '%[fx:round(mean*w*h)]' info:; }
coloured() { convert "$shot" -crop "$region" +repage -fx '(max(r,g,b)-min(r,g,b)>0.5)' -format '%[fx:round(mean*w*h)]' info:; }
# The first flash comes 500 ms after the window shows: the word is then
# in the middle, and stays there.
shown_word() { [ "$(letters)" -gt 3000 ]; }
wait_shot "no letters in the middle of the announcement" shown_word
most_coloured=0
i=0
end=$((SECONDS + e2e_deadline))
while [ "$i" -lt 5 ] || [ "$most_coloured" -le 2000 ]; do
  i=$((i + 1))
  [ "$SECONDS" -lt "$end" ] || fail "the letters were never coloured ($most_coloured pixels at most)"
  e2e_shot "$work/bingo-$i.png"
  l=$(letters)
  c=$(coloured)
  [ "$l" -gt 3000 ] || fail "shot $i: only $l letter pixels in the middle of the announcement"
  [ "$c" -gt "$most_coloured" ] && most_coloured=$c
done

xdotool mousemove --sync $((bx + bw / 2)) $((by + bh / 2)) click 1
wait_for "the announcement is still shown after a click on it" \
  eval '! xwininfo -id "$bingo" 2>/dev/null | grep -q "Map State: IsViewable"'
# Bingo paused drawing; the label still reads as Pause left it, which the
# next tick would have replaced.
wait_shot "after the announcement the Pause button and the label do not read as paused" \
  eval '[ "$(caption)" = "$play" ] && [ "$(countdown)" = "$paused" ]'
before=$(calls_seen)

# Play resumes it, and the next draw shows.
press_pause
wait_shot "no draw after Play" eval '[ "$(calls_seen)" != "$before" ]'
echo "e2e_autodraw${wm:+ ($wm)}: passed"
