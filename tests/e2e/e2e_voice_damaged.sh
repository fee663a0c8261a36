#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary beside a voice module cut short (an interrupted copy), in
# a real X server: ticking "Make Voice Calls" and calling numbers report the
# run-time error, and the program goes on taking calls; it never crashes.
#
# Usage: e2e_voice_damaged.sh BINARY [openbox]
set -euo pipefail
. "$(dirname "$0")/common.sh"
e2e_init "$0" "$@"

# A copy of the program with the first 20 KB of its voice module beside it.
folder=$(dirname "$binary")
mkdir -p "$work/kalvex"
cp "$binary" "$folder/help.txt" "$folder/libkalvex_print.so" "$work/kalvex/"
head -c 20480 "$folder/libkalvex_voice.so" >"$work/kalvex/libkalvex_voice.so"
binary=$work/kalvex/$(basename "$binary")

e2e_launch

# Tick "Make Voice Calls" (the module is made ready meanwhile, off the GUI
# thread), then call 62 and, once the box is answered, 12.
click 475 178
for number in 62 12; do
  xdotool type --delay 50 "$number"
  xdotool key Return
  wait_until "$e2e_deadline" e2e_window_found '^Run-Time Error$' ||
    fail "no run-time error box after the call of $number$(e2e_running || echo ': the program ended')"
  xdotool key Return
  wait_gone '^Run-Time Error$' "the box stays open"
  e2e_running || fail "the program ended after the call of $number"
done
echo "e2e_voice_damaged${wm:+ ($wm)}: passed"
