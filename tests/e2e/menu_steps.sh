# SPDX-License-Identifier: GPL-3.0-or-later
# Steps of the end-to-end scripts that choose a menu item, sourced after
# common.sh.

# Chooses item N of menu M (1 = File, 2 = Help) by keyboard, as a caller
# does: Alt selects the menu bar, Right moves along it, Down opens the menu
# and moves down it, Return chooses. The program takes the keys in the order
# they come, whatever the menus show meanwhile: the caller waits for the
# window the item opens.
menu_item() {
  xdotool key alt
  for _ in $(seq 2 "$1"); do
    xdotool key Right
  done
  xdotool key Down
  for _ in $(seq 2 "$2"); do
    xdotool key Down
  done
  xdotool key Return
}
