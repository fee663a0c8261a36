#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One print through the real printer dialog: a CUPS server of this test's
# own, with Debian's cups-pdf printer as its default, and the real binary in
# a virtual X server. Help > Help, Print, Enter in the dialog; the PDF that
# cups-pdf writes must hold the help text.
#
# Starting cupsd needs root (as in CI); elsewhere the test is skipped.
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$(dirname "$0")/menu_steps.sh"
. "$(dirname "$0")/cups_server.sh"

cups_e2e_init "$0" "$@"
e2e_launch
# Once the window is shown, the print module and the toolkit's printing
# support come without a print being asked for, so that the first printer
# dialog opens at once.
print_ready() { grep -q 'libkalvex_print' "/proc/$pid/maps" && grep -q 'libQt6PrintSupport' "/proc/$pid/maps"; }
wait_for "the print module was not made ready after start-up" print_ready
wait_focused "$wid"
menu_item 2 1
wait_window '^Pellam Help$' "no help window"
help=$found
geometry_of "$help"
# "Print" is the second command on the help window's menu bar.
xdotool mousemove --sync $((WX + 45)) $((WY + 10)) click 1
wait_window '^Print$' "no printer dialog"
dialog=$found
wait_for "the printer dialog did not take the keyboard" e2e_focused "$dialog"
# The dialog opens on the default printer; Enter prints.
xdotool key Return

cups_wait_pdf
text=$(pdftotext "$pdf" - 2>/dev/null || true)
grep -q "A CALLER'S BOARD FOR 75-BALL BINGO" <<<"$text" || fail "the printed PDF does not hold the help text"
for library in libkalvex_print libQt6PrintSupport; do
  grep -q "$library" "/proc/$pid/maps" || fail "$library was not loaded by the print"
done
echo "e2e_print: passed ($(basename "$pdf"))"
