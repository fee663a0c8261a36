#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A printer removed between the printer dialog and Print: File > Print
# Cards, Enter, the printer dialog on the default printer (cups-pdf, on a
# CUPS server of this test's own); the printer is removed from the server,
# then Enter prints. Kalvex says so in a message box, and nothing is
# printed.
#
# Each wait is for a state, with a generous deadline that matters only when
# the check fails. Starting cupsd needs root (as in CI); elsewhere the test
# is skipped.
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$(dirname "$0")/menu_steps.sh"
. "$(dirname "$0")/cups_server.sh"

# A window titled Kalvex other than the main one: the message box.
message_box() {
  xdotool search --onlyvisible --name '^Kalvex$' 2>/dev/null | grep -vx "$wid" | head -n 1 || true
}

cups_e2e_init "$0" "$@"
e2e_launch
wait_focus "$wid" "the main window does not hold the keyboard"
menu_item 1 3
wait_window '^Print Cards$' "no Print Cards box" 600
wait_focus "$found" "the Print Cards box does not take the keyboard"
xdotool key Return
wait_window '^Print$' "no printer dialog" 600
wait_focus "$found" "the printer dialog does not take the keyboard"
lpadmin -x kalvex_pdf || fail "the printer could not be removed"
lpstat -v kalvex_pdf >/dev/null 2>&1 && fail "the printer is still there"
xdotool key Return

for _ in $(seq 600); do
  [ -n "$(message_box)" ] && break
  sleep 0.1
done
box=$(message_box)
[ -n "$box" ] || fail "no message after printing on a printer that was removed (windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
[ -z "$(xdotool search --onlyvisible --name '^Printing cards$' 2>/dev/null | head -n 1)" ] ||
  fail "the print goes on without its printer"
# Enter closes the message; the keyboard goes back to the main window.
wait_focus "$box" "the message does not take the keyboard"
xdotool key Return
wait_focus "$wid" "the keyboard did not come back to the main window"
ls "$pdf_home"/*.pdf >/dev/null 2>&1 && [ "$(ls "$pdf_home")" != "$pdf_before" ] && fail "a PDF was printed"
echo "e2e_print_gone: passed"
