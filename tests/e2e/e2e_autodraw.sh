#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Auto-draw and the bingo announcement in the real window: a number is
# drawn within 3 seconds of ticking the box; Bingo lays a frameless window
# of the main window's outer size over it, flashing large coloured letters
# in its middle, with drawing paused behind it; a click takes it away.
set -euo pipefail
. "$(dirname "$0")/common.sh"
e2e_init "$0" "$@"

name=$(basename "$binary")
# Five seconds between draws: the second draw falls due while the
# announcement is still shown.
mkdir -p "$AppData/$name"
printf '[Options]\r\nFontSz=33\r\nAutoCallTm=5\r\n' >"$AppData/$name/$name.ini"

e2e_launch
xdotool windowfocus --sync "$wid" || true
sleep 0.3

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }
# The current and past numbers and the ball counter: what a draw changes.
calls_seen() {
  {
    convert "$shot" -crop "$(crop 443 28 480 132)" +repage rgb:-
    convert "$shot" -crop "$(crop 672 170 100 16)" +repage rgb:-
  } | md5sum
}
drawn() { [ "$(reds 443 28 235 132)" -gt 50 ]; }

# "Auto Draw Every" stands at 4020, 2580 twips.
click 276 178
ticked=$(now)
# Screenshots are taken through the first 3 seconds and read afterwards:
# reading one takes longer than taking it (more than a second on a loaded
# machine), and must not decide which moments are looked at.
sleep 1
at_one=$(since "$ticked")
e2e_shot "$work/one-second.png"
shots=()
while awk -v t="$(since "$ticked")" 'BEGIN { exit !(t < 3) }'; do
  at=$(since "$ticked")
  e2e_shot "$work/drawn-${#shots[@]}.png"
  shots+=("$at")
  sleep 0.1
done
shot=$work/one-second.png
if awk -v t="$at_one" 'BEGIN { exit !(t < 1.5) }'; then
  ! drawn || fail "a number was drawn within a second of ticking the box"
fi
first=
for i in "${!shots[@]}"; do
  shot=$work/drawn-$i.png
  if drawn; then
    first=${shots[$i]}
    break
  fi
done
[ -n "$first" ] || fail "no number drawn within 3 seconds of ticking the box (${#shots[@]} screenshots, taken at ${shots[*]} s)"
echo "first draw seen after $first s"
before=$(calls_seen)

# The Bingo button stands at 17535, 2520 twips.
click 1218 179
bingo=$(timeout 5 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) || fail "no announcement window"
# From the first flash on (500 ms), the word stands in the window's middle.
sleep 0.7

# The main window's outer rectangle: its client area and any frame around it.
extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
read -r left right top bottom <<<"${extents:-0 0 0 0}"
geometry_of "$bingo"
bx=$WX by=$WY bw=$WW bh=$WH
want="$((X - left)),$((Y - top)) $((WIDTH + left + right))x$((HEIGHT + top + bottom))"
got="$bx,$by ${bw}x$bh"
[ "$got" = "$want" ] || fail "announcement at $got, the main window's outer rectangle is $want"

# Letters in the middle of the announcement, sampled until they have been
# seen coloured (at most 40 shots): always there (white, black or coloured
# on the grey). The word is coloured for a quarter of a second in every
# half, so the shots are spaced at an interval that does not divide it.
region="300x120+$((bx + bw / 2 - 150))+$((by + bh / 2 - 60))"
letters() { convert "$shot" -crop "$region" +repage -fx '(min(r,g,b)>0.99||max(r,g,b)<0.1||max(r,g,b)-min(r,g,b)>0.5)' -format '%[fx:round(mean*w*h)]' info:; }
coloured() { convert "$shot" -crop "$region" +repage -fx '(max(r,g,b)-min(r,g,b)>0.5)' -format '%[fx:round(mean*w*h)]' info:; }
most_coloured=0
for i in $(seq 40); do
  e2e_shot "$work/bingo-$i.png"
  l=$(letters)
  c=$(coloured)
  [ "$l" -gt 3000 ] || fail "shot $i: only $l letter pixels in the middle of the announcement"
  [ "$c" -gt "$most_coloured" ] && most_coloured=$c
  [ "$i" -ge 5 ] && [ "$most_coloured" -gt 2000 ] && break
  sleep 0.07
done
[ "$most_coloured" -gt 2000 ] || fail "the letters were never coloured ($most_coloured pixels at most)"

# Shown past the moment the second draw fell due.
while awk -v t="$(since "$ticked")" 'BEGIN { exit !(t < 8) }'; do sleep 0.2; done
xdotool mousemove --sync $((bx + bw / 2)) $((by + bh / 2)) click 1
sleep 0.5
if xwininfo -id "$bingo" 2>/dev/null | grep -q 'Map State: IsViewable'; then
  fail "the announcement is still shown after a click on it"
fi
e2e_shot "$work/after.png"
[ "$(calls_seen)" = "$before" ] || fail "a number was drawn while the announcement was shown"

# Drawing stayed paused; Play resumes it, and the next draw shows.
click 1096 179
resumed=$(now)
while :; do
  e2e_shot "$work/resumed.png"
  [ "$(calls_seen)" != "$before" ] && break
  awk -v t="$(since "$resumed")" 'BEGIN { exit !(t < 8) }' || fail "no draw within 8 seconds of Play"
  sleep 0.2
done
echo "e2e_autodraw${wm:+ ($wm)}: passed"
