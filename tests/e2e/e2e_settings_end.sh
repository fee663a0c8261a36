#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary ended from outside, as a desktop session ends it at
# logout: a font size typed into its box (without Enter) and then SIGTERM,
# SIGHUP, or the X server going away. The settings file holds the new size
# after each, and nothing of a save is left beside it.
#
# Usage: e2e_settings_end.sh BINARY [openbox]
set -euo pipefail
. "$(dirname "$0")/common.sh"
e2e_init "$0" "$@"

name=$(basename "$binary")

# The Font Size box's pixels, as a signature.
box_pixels() {
  import -display "$1" -window root "$work/box.png" 2>/dev/null || return 0
  convert "$work/box.png" -crop "60x24+$((X + 40))+$((Y + menu + 166))" +repage -format '%#' info: 2>/dev/null || true
}

# Types 52 over the size and waits until the box shows something else.
type_size() {
  local display=$1 before
  before=$(box_pixels "$display")
  click 71 178
  xdotool key ctrl+a
  xdotool type --delay 30 52
  for _ in $(seq 600); do
    [ "$(box_pixels "$display")" != "$before" ] && return 0
    sleep 0.1
  done
  fail "the Font Size box never showed what was typed"
}

check_saved() {
  local ini=$AppData/$name/$name.ini
  grep -qx 'FontSz=52' "$ini" 2>/dev/null || fail "$1: FontSz=52 not in the settings file ($(cat "$ini" 2>/dev/null | tr '\n' ' '))"
  [ "$(ls -A "$AppData/$name")" = "$name.ini" ] || fail "$1: left beside the file: $(ls -A "$AppData/$name" | tr '\n' ' ')"
}

wait_exit() {
  for _ in $(seq 1200); do
    kill -0 "$pid" 2>/dev/null || { pid=; return 0; }
    sleep 0.1
  done
  fail "still running after $1"
}

for signal in TERM HUP; do
  rm -rf "${AppData:?}"/*
  e2e_launch
  type_size "$DISPLAY"
  kill -"$signal" "$pid"
  wait_exit "SIG$signal"
  check_saved "SIG$signal"
done

# An X server of this row's own, to be killed under the program.
rm -rf "${AppData:?}"/*
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
e2e_pids+=("$xvfb")
read -r -t 60 number <"$work/display" || fail "no X server of its own"
outer=$DISPLAY
export DISPLAY=:$number
e2e_launch
type_size "$DISPLAY"
kill "$xvfb"
wait_exit "the X server went away"
export DISPLAY=$outer
check_saved "the X server went away"
echo "e2e_settings_end${wm:+ ($wm)}: passed"
