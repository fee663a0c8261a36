#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the players read, read from the screen on a projector's 800 x 600 and
# 1024 x 768, where the window is laid out smaller: after 71 is typed and
# Enter, the current-number panel shows three glyphs in red on one line
# (O, 7, 1), none of them at the panel's edge; after Bingo, the announcement
# shows five outlined letters on one line, inside the window, in each phase
# of its flashing.
#
# A text is read by its ink: the pixels of its colour inside its control,
# summed down each column and along each row. Its glyphs are the runs of
# inked columns, its lines the runs of inked rows. A number cut to "O7" has
# two glyphs; a word wrapped to "BING" above "O" has two lines or four
# glyphs; a white phase without its outline has no ink at all.
set -euo pipefail

if [ "${1:-}" != --inside ] && [ "${3:-}" != --one ]; then
  binary=$1
  wm=${2:-}
  for screen in 800x600 1024x768; do
    E2E_SCREEN=$screen "$0" "$binary" "$wm" --one || exit 1
  done
  echo "e2e_textwhole${wm:+ ($wm)}: passed"
  exit 0
fi

. "$(dirname "$0")/common.sh"
e2e_init "$0" "$@"
label="${E2E_SCREEN}${wm:+, $wm}"

"$binary" &
pid=$!
wid=$(timeout "$e2e_deadline" xdotool search --sync --onlyvisible --name '^Kalvex$' | head -n 1) || fail "$label: no window titled Kalvex"
wait_placed "$wid"

# The window's place and layout factor, once the program has laid itself
# out for the frame it was given: its height is then the factor's client
# area below a menu bar.
laid_out() {
  e2e_geometry
  factor=$(awk -v w="$WIDTH" 'BEGIN { f = w / 1282; printf "%.3f", (f > 1 ? 1 : f) }')
  menu=$((HEIGHT - $(awk -v f="$factor" 'BEGIN { printf "%d", int(674 * f + 0.5) }')))
  [ "$menu" -gt 10 ] && [ "$menu" -lt 60 ]
}
wait_until "$e2e_deadline" laid_out || true
awk -v f="$factor" 'BEGIN { exit !(f < 1) }' || fail "$label: laid out at factor $factor, not smaller"
echo "$label: window ${WIDTH}x${HEIGHT}, factor $factor"
px() { awk -v t="$1" -v f="$factor" 'BEGIN { printf "%d", int(t * f / 15 + 0.5) }'; }

# The runs of inked columns and of inked rows of a rectangle of the screen
# (left top width height, screen coordinates) whose ink is the -fx
# expression $5: "columns: first-last ..." and "rows: first-last ...".
runs() {
  local geometry="${3}x${4}+${1}+${2}" along
  for along in columns rows; do
    local scale="${3}x1!"
    [ "$along" = rows ] && scale="1x${4}!"
    printf '%s:' "$along"
    convert "$shot" -crop "$geometry" +repage -fx "$5" -scale "$scale" -depth 16 txt:- |
      awk -F'[,:() ]+' -v along="$along" '
        NR > 1 { at = (along == "columns") ? $1 : $2; ink = ($4 > 0)
                 if (ink && !prev) first = at; if (!ink && prev) printf " %d-%d", first, at - 1; prev = ink; lastat = at }
        END { if (prev) printf " %d-%d", first, lastat }'
    echo
  done
}
# How many runs a line of runs() holds, and whether one of them touches
# 0 or $2 (the rectangle's last column or row).
count() { wc -w <<<"${1#*:}"; }
touches() { grep -Eq "(^| )0-|-$2( |$)" <<<"${1#*:}"; }

# 71 typed and Enter: the entry box has the keyboard from the start.
wait_focused "$wid"
xdotool key --clearmodifiers 7 1 Return
# The current number (6645, 420 twips, 3525 x 1980), inside its frame.
nx=$((X + $(px 6645) + 2)) ny=$((Y + menu + $(px 420) + 2))
nw=$(($(px 3525) - 4)) nh=$(($(px 1980) - 4))
red='(r>0.6&&g<0.35&&b<0.35)'
read_number() {
  shot=$work/number.png
  import -window root "$shot"
  mapfile -t number < <(runs "$nx" "$ny" "$nw" "$nh" "$red")
}
# Read until it shows the three glyphs of O71 on one line, clear of the
# panel's edges; a number cut short never does, and the checks below say
# what it showed instead.
number_whole() {
  read_number
  [ "$(count "${number[1]}")" -eq 1 ] && [ "$(count "${number[0]}")" -eq 3 ] &&
    ! touches "${number[0]}" $((nw - 1)) && ! touches "${number[1]}" $((nh - 1))
}
wait_until "$e2e_deadline" number_whole || true
[ "$(count "${number[0]}")" -gt 0 ] || fail "$label: no red number in the current-number panel after 71 and Enter"
echo "$label: current number ${number[*]}"
[ "$(count "${number[1]}")" -eq 1 ] || fail "$label: the current number takes ${number[1]#*:} lines"
[ "$(count "${number[0]}")" -eq 3 ] || fail "$label: the current number shows ${number[0]#*:} glyphs, not the three of O71"
! touches "${number[0]}" $((nw - 1)) || fail "$label: the current number runs to the panel's edge (${number[0]#*:})"
! touches "${number[1]}" $((nh - 1)) || fail "$label: the current number runs to the panel's bottom (${number[1]#*:})"

# Bingo (17535, 2520 twips, 1485 x 330): the announcement over the window.
xdotool mousemove --sync $((X + $(px $((17535 + 742))))) $((Y + menu + $(px $((2520 + 165))))) click 1
wait_window '^Form1$' "$label: Bingo brought no announcement"
geometry_of "$found"
bx=$WX by=$WY bw=$WW bh=$WH
# The word's letters are outlined in black: every phase has dark ink.
dark='(r<0.25&&g<0.25&&b<0.25)'
# Four different pictures of the word, each read whole; the flashing
# changes it four times a second.
declare -A seen=()
for _ in $(seq 1200); do
  [ "${#seen[@]}" -ge 4 ] && break
  shot=$work/bingo.png
  import -window root "$shot"
  picture=$(convert "$shot" -crop "${bw}x${bh}+${bx}+${by}" +repage rgb:- | md5sum)
  [ -n "${seen[$picture]:-}" ] && continue
  mapfile -t word < <(runs "$bx" "$by" "$bw" "$bh" "$dark")
  # The word's first picture may be the window still being drawn: only
  # pictures with ink are read.
  [ "$(count "${word[0]}")" -gt 0 ] || { sleep 0.05; continue; }
  seen[$picture]=1
  echo "$label: BINGO ${word[*]}"
  [ "$(count "${word[1]}")" -eq 1 ] || fail "$label: BINGO takes the lines ${word[1]#*:}"
  [ "$(count "${word[0]}")" -eq 5 ] || fail "$label: BINGO shows ${word[0]#*:}, not five letters"
  ! touches "${word[0]}" $((bw - 1)) || fail "$label: BINGO runs to the window's side (${word[0]#*:})"
  ! touches "${word[1]}" $((bh - 1)) || fail "$label: BINGO runs to the window's top or bottom (${word[1]#*:})"
done
[ "${#seen[@]}" -ge 4 ] || fail "$label: the announcement showed ${#seen[@]} pictures of BINGO, not four"
xdotool mousemove --sync $((bx + bw / 2)) $((by + bh / 2)) click 1
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
