# SPDX-License-Identifier: GPL-3.0-or-later
# Steps of the end-to-end scripts that open the Help menu, sourced after
# common.sh.

# Opens the Help menu's item N (1 = Help, 2 = About) by keyboard: Alt
# selects the menu bar, Right goes to Help, Down opens it.
help_menu() {
  xdotool key alt
  sleep 0.3
  xdotool key Right
  sleep 0.2
  xdotool key Down
  sleep 0.3
  for _ in $(seq 2 "$1"); do
    xdotool key Down
    sleep 0.1
  done
  xdotool key Return
}

