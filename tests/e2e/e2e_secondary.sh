#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The help window, the About box and the voice window cannot be lost: once
# the window manager has minimised one, choosing its menu item again maps it
# and puts it on top; Escape closes the help and voice windows. None of them
# offers to be maximised.
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$(dirname "$0")/menu_steps.sh"
e2e_init "$0" "$@"

binary=$(realpath "$binary")
cd "$work"
e2e_launch


open_window() { # MENU-STEP TITLE: sets win
  wait_focused "$wid"
  $1
  wait_until "$e2e_deadline" other_window "$2" || fail "no window titled $2"
}
other_window() {
  win=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -vx "$wid" | head -n 1) && e2e_placed "$win"
}

mapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# The topmost of the windows the window manager stacks, or without one the
# last one X stacks.
on_top() {
  if [ -n "$wm" ]; then
    [ "$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# *//')" = "$(printf '0x%x' "$1")" ]
  else
    mapped "$1"
  fi
}

check_window() { # MENU-STEP TITLE NAME
  open_window "$1" "$2"
  local first=$win
  if [ -n "$wm" ]; then
    xprop -id "$first" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE && fail "$3 can be maximised"
    xdotool windowminimize "$first"
    wait_until "$e2e_deadline" eval '! mapped "$first"' || fail "$3 was not minimised by the window manager"
  fi
  wait_focused "$wid"
  $1
  wait_until "$e2e_deadline" eval 'mapped "$first" && on_top "$first"' || true
  mapped "$first" || fail "$3 is not shown again after its menu item was chosen"
  on_top "$first" || fail "$3 is not on top after its menu item was chosen"
  [ "$(xdotool search --onlyvisible --name "$2" | grep -vxc "$wid")" -eq 1 ] || fail "more than one $3"
}

closed_by_escape() { # WINDOW NAME
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  wait_for "$2 did not get the keyboard" e2e_focused "$1"
  xdotool key Escape
  local window=$1
  wait_until "$e2e_deadline" eval '! mapped "$window"' || fail "Escape did not close $2"
}

check_window "menu_item 2 1" '^Pellam Help$' "the help window"
closed_by_escape "$win" "the help window"
check_window "menu_item 2 2" '^About$' "the About box"
closed_by_escape "$win" "the About box"
check_window "menu_item 1 1" '^Form1$' "the voice window"
closed_by_escape "$win" "the voice window"
echo "e2e_secondary${wm:+ ($wm)}: passed"
