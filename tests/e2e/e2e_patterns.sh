#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary in a real X server: the pattern card seen in the pixels,
# white at start-up, all black after "ALL", and "Nine Pack" cycling through
# its frames.
set -euo pipefail
. "$(dirname "$0")/common.sh"
e2e_init "$0" "$@"

# The card's frame stands at 16800, 105 twips; its cells 435 twips apart in
# a row and 460 between rows. A cell is sampled at its centre.
card_left=1120
card_top=7
cell_lefts=(0 29 58 87 116)
cell_tops=(0 31 61 92 123)

# The card in the last screenshot as 25 digits, row by row: 1 for a dark
# cell, 0 for a light one.
card() {
  local format=
  for top in "${cell_tops[@]}"; do
    for left in "${cell_lefts[@]}"; do
      format+="%[fx:p{$((left + 14)),$((top + 15))}.intensity<0.3?1:0]"
    done
  done
  convert "$shot" -crop "$(crop $card_left $card_top 150 160)" +repage -format "$format" info:
}

# Pattern buttons inside Frame2 (13965, 105 twips): "ALL" at 2280, 2040 and
# "Nine Pack" at 0, 2040, 255 twips high.
all_button="1099 151"
nine_pack_button="963 151"

white=0000000000000000000000000
black=1111111111111111111111111
nine_pack=(1110011100111000000000000 0000000111001110011100000 0000000000011100111001110)

e2e_launch
wait_shot "the card at start-up does not show 25 white cells" eval '[ "$(card)" = "$white" ]'

# shellcheck disable=SC2086
click $all_button
wait_shot "after ALL the card does not show 25 dark cells" eval '[ "$(card)" = "$black" ]'

# "Nine Pack" shows its first frame and then the next ones, 1.5 s apart;
# every picture seen is one of its three frames.
# shellcheck disable=SC2086
click $nine_pack_button
seen=()
end=$((SECONDS + e2e_deadline))
while [ "${#seen[@]}" -lt 2 ] && [ "$SECONDS" -lt "$end" ]; do
  e2e_shot "$work/nine.png"
  picture=$(card)
  [ "$picture" = "$white" ] && continue
  known=
  for frame in "${nine_pack[@]}"; do
    [ "$picture" = "$frame" ] && known=1
  done
  [ -n "$known" ] || fail "Nine Pack showed $picture, which is none of its frames"
  [[ " ${seen[*]} " == *" $picture "* ]] || seen+=("$picture")
done
[ "${#seen[@]}" -ge 2 ] || fail "the card showed ${#seen[@]} picture(s) of Nine Pack in $e2e_deadline s, expected it to change"
echo "e2e_patterns${wm:+ ($wm)}: passed, Nine Pack showed ${#seen[@]} frames"
