#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The largest print goes on beside the game: File > Print Cards, cards 1 to
# 10000 of series 1, one to a page, to a CUPS server of this test's own
# with cups-pdf as its default printer. While the progress box counts the
# pages, 12 typed at the main window is called: the current number shows
# it while the box is still up. File > Exit then, with the print still
# going, ends the program cleanly.
#
# Each wait is for a state, with a generous deadline that matters only when
# the check fails. Starting cupsd needs root (as in CI); elsewhere the test
# is skipped.
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$(dirname "$0")/menu_steps.sh"
. "$(dirname "$0")/cups_server.sh"

# The current-number panel: 6645, 420 twips; 3525 x 1980.
current_number() {
  e2e_shot "$work/current.png"
  convert "$shot" -crop "$(crop 443 28 235 132)" +repage "$1"
}
panel_changed() {
  current_number "$work/now.png"
  changed=$(compare -metric AE "$work/before.png" "$work/now.png" null: 2>&1 || true)
  [ "${changed%% *}" -gt 100 ]
}

cups_e2e_init "$0" "$@"
e2e_launch
wait_focus "$wid" "the main window does not hold the keyboard"
menu_item 1 3
wait_window '^Print Cards$' "no Print Cards box" 600
box=$found
wait_focus "$box" "the Print Cards box does not take the keyboard"
# The box opens on the first card's number, 1; Tab goes on to the last,
# and on to the cards to a page: one, for the longest print.
xdotool key Tab ctrl+a
xdotool type 10000
xdotool key Tab
xdotool type 1
xdotool key Return
wait_window '^Print$' "no printer dialog" 600
wait_focus "$found" "the printer dialog does not take the keyboard"
current_number "$work/before.png"
# The dialog opens on the default printer; Enter prints.
xdotool key Return

wait_window '^Printing cards$' "no progress box while printing" 600
progress=$found
wait_focus "$wid" "the keyboard did not come back to the main window while printing"
xdotool type 12
xdotool key Return
for _ in $(seq 600); do
  panel_changed && break
  sleep 0.1
done
panel_changed || fail "12 typed while printing was not shown as the current number"
[ -n "$(xdotool search --onlyvisible --name '^Printing cards$' 2>/dev/null | head -n 1)" ] ||
  fail "the print was over before the call showed: it was not made while printing"

# File > Exit in the middle of the print: the print stops, its thread is
# waited for, and the program ends cleanly.
[ -n "$(xdotool search --onlyvisible --name '^Printing cards$' 2>/dev/null | head -n 1)" ] ||
  fail "the print was over before Exit was chosen"
menu_item 1 6
for _ in $(seq 600); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running a minute after File > Exit during a print"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "Kalvex ended with status $status when closed during a print"
echo "e2e_print_busy: passed"
