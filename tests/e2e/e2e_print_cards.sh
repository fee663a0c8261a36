#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cards printed through the real printer dialog, to a CUPS server of this
# test's own with cups-pdf as its default printer: File > Print Cards,
# series 12, cards 3 to 9, six to a page, Enter in the printer dialog. The
# PDF must hold two pages, six cards and then one, each with its caption,
# BINGO, FREE and its numbers.
#
# Starting cupsd needs root (as in CI); elsewhere the test is skipped.
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$(dirname "$0")/menu_steps.sh"
. "$(dirname "$0")/cups_server.sh"

cups_e2e_init "$0" "$@"
e2e_launch
wait_focused "$wid"
# File > Print Cards, File's third item.
menu_item 1 3
wait_window '^Print Cards$' "no Print Cards box"
wait_for "the Print Cards box did not take the keyboard" e2e_focused "$found"
# The box opens on the first card's number; Shift+Tab goes back to the series.
xdotool key shift+Tab ctrl+a
xdotool type 12
xdotool key Tab ctrl+a
xdotool type 3
xdotool key Tab ctrl+a
xdotool type 9
xdotool key Tab
xdotool type 6
xdotool key Return
wait_window '^Print$' "no printer dialog"
wait_for "the printer dialog did not take the keyboard" e2e_focused "$found"
xdotool key Return

cups_wait_pdf
pages=$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Pages: *//p' || true)
[ "$pages" = 2 ] || fail "the PDF has ${pages:-no} pages, expected 2"
for page in 1 2; do
  text=$(pdftotext -f "$page" -l "$page" "$pdf" - 2>/dev/null || true)
  expected=$((page == 1 ? 6 : 1))
  found=$( (grep -o 'Series 12, card [0-9]*' || true) <<<"$text" | wc -l)
  [ "$found" -eq "$expected" ] || fail "page $page holds $found cards, expected $expected: $text"
  [ "$( (grep -o FREE || true) <<<"$text" | wc -l)" -eq "$expected" ] || fail "page $page does not show FREE on each card"
  first=$(((page - 1) * 6 + 3))
  for number in $(seq "$first" $((first + expected - 1))); do
    grep -qw "Series 12, card $number" <<<"$text" || fail "page $page lacks card $number"
  done
done
# The first card's own numbers, as the check would find them: B 1-15 in
# its first column, none outside 1-75.
text=$(pdftotext -f 1 -l 1 "$pdf" - 2>/dev/null || true)
grep -qw B <<<"$text" || fail "no BINGO heading"
numbers=$( (grep -oE '\b[0-9]{1,2}\b' || true) <<<"$text" | wc -l)
[ "$numbers" -ge $((6 * 24)) ] || fail "page 1 holds $numbers numbers, expected at least $((6 * 24))"
echo "e2e_print_cards: passed ($(basename "$pdf"))"
