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
for _ in $(seq 600); do
  grep -q 'libkalvex_print' "/proc/$pid/maps" && grep -q 'libQt6PrintSupport' "/proc/$pid/maps" && break
  sleep 0.1
done
grep -q 'libkalvex_print' "/proc/$pid/maps" || fail "the print module was not made ready after start-up"
xdotool windowfocus --sync "$wid"
sleep 0.3
menu_item 2 1
help=$(timeout 10 xdotool search --sync --onlyvisible --name '^Pellam Help$' | head -n 1) || fail "no help window"
sleep 0.5
geometry_of "$help"
# "Print" is the second command on the help window's menu bar.
xdotool mousemove --sync $((WX + 45)) $((WY + 10)) click 1
dialog=$(timeout 15 xdotool search --sync --onlyvisible --name '^Print$' | head -n 1) || fail "no printer dialog"
sleep 1
# The dialog opens on the default printer; Enter prints.
xdotool key Return

cups_wait_pdf
text=$(pdftotext "$pdf" - 2>/dev/null || true)
grep -q "A CALLER'S BOARD FOR 75-BALL BINGO" <<<"$text" || fail "the printed PDF does not hold the help text"
for library in libkalvex_print libQt6PrintSupport; do
  grep -q "$library" "/proc/$pid/maps" || fail "$library was not loaded by the print"
done
echo "e2e_print: passed ($(basename "$pdf"))"
