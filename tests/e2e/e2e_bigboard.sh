#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The players' board at large sizes in the real window: at 52 and 100 points
# a row of fifteen numbers takes two or more lines, and each big letter
# still stands level with the first line of its row, in the starting window
# and after the window is made narrower.
set -euo pipefail
. "$(dirname "$0")/common.sh"
e2e_init "$0" "$@"

# The bands of rows of a rectangle (client coordinates X Y W H) that hold
# dark or blue pixels (the glyphs), one "first last" line each, counted from
# the rectangle's top.
ink_bands() {
  convert "$shot" -crop "$(crop "$@")" +repage -fx '(max(r,g,b)<0.35||(b>0.6&&r<0.3&&g<0.3))' -scale "1x${4}!" \
    -colorspace Gray -threshold 0 -depth 16 txt:- |
    awk -F'[,:() ]+' 'NR > 1 { ink = ($4 > 0); if (ink && !prev) first = $2; if (!ink && prev) print first, $2 - 1; prev = ink }
                      END { if (prev) print first, NR - 2 }'
}

# Every letter whose glyphs lie wholly in the view stands level (within 3
# pixels) with a band of numbers that starts a row: the first band, or one
# after a gap of more than a line, the blank line between two rows.
check_level() {
  local label=$1 view_height=$2 board_width=$3
  mapfile -t letters < <(ink_bands 9 191 38 "$view_height")
  mapfile -t numbers < <(ink_bands 49 191 "$board_width" "$view_height")
  [ "${#letters[@]}" -ge 1 ] || fail "$label: no letters seen"
  [ "${#numbers[@]}" -gt "${#letters[@]}" ] || fail "$label: the rows do not wrap (${#numbers[@]} lines of numbers)"
  read -r t0 b0 <<<"${numbers[0]}"
  read -r t1 b1 <<<"${numbers[1]}"
  local line=$((t1 - t0)) starts=("$t0") prev_bottom=$b0 top bottom
  for band in "${numbers[@]:1}"; do
    read -r top bottom <<<"$band"
    [ $((top - prev_bottom)) -gt "$line" ] && starts+=("$top")
    prev_bottom=$bottom
  done
  local k=0
  for band in "${letters[@]}"; do
    read -r top bottom <<<"$band"
    [ "$bottom" -lt $((view_height - 2)) ] || continue
    local start=${starts[$k]:-none}
    [ "$start" != none ] && [ $((top - start)) -ge -3 ] && [ $((top - start)) -le 3 ] ||
      fail "$label: letter $((k + 1)) at $top, its row starts at $start (row starts ${starts[*]}; letters ${letters[*]})"
    k=$((k + 1))
  done
  echo "$label: ${#numbers[@]} lines of numbers, $k letters level with their rows"
}

# The board is painted, its letters shown and no number beyond its width W.
painted() {
  [ -n "$(ink_bands 9 191 38 470)" ] && [ -z "$(ink_bands $((49 + $1)) 191 $((WIDTH - 49 - $1)) 470)" ]
}
narrowed() {
  e2e_geometry
  [ "$WIDTH" -le 1000 ]
}

name=$(basename "$binary")
mkdir -p "$AppData/$name"
for size in 52 100; do
  printf '[Options]\r\nFontSz=%s\r\nAutoCallTm=10\r\n' "$size" >"$AppData/$name/$name.ini"
  e2e_launch
  wait_shot "$size pt: the board was never painted" painted 1219
  check_level "$size pt" 470 1219
  xdotool windowsize "$wid" 1000 $HEIGHT
  wait_until "$e2e_deadline" narrowed || fail "$size pt: the window is $WIDTH wide after it was made 1000 wide"
  # The board laid out again at its new width: no glyph beyond it.
  wait_shot "$size pt: the board was not laid out again at $WIDTH wide" painted $((WIDTH - 49 - 15))
  check_level "$size pt, $WIDTH wide" 470 $((WIDTH - 49 - 15))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
done
echo "e2e_bigboard${wm:+ ($wm)}: passed"
