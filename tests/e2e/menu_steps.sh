# SPDX-License-Identifier: GPL-3.0-or-later
# Steps of the end-to-end scripts that choose a menu item, sourced after
# common.sh.

# Chooses item N of menu M (1 = File, 2 = Help) by keyboard, as a caller
# does: Alt selects the menu bar, Right moves along it, Down opens the menu
# and moves down it, Return chooses.
menu_item() {
  xdotool key alt
  sleep 0.3
  for _ in $(seq 2 "$1"); do
    xdotool key Right
    sleep 0.2
  done
  xdotool key Down
  sleep 0.3
  for _ in $(seq 2 "$2"); do
    xdotool key Down
    sleep 0.1
  done
  xdotool key Return
}
