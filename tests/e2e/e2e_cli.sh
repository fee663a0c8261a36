#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary's command line: --help and --version print their text and
# exit with 0 without a display and without opening a window; any other
# argument is ignored and the program starts, its window showing the
# program's icon.
set -euo pipefail
. "$(dirname "$0")/common.sh"
e2e_init "$0" "$@"

# Without any display: Qt would abort here if it were started.
for option in --help --version; do
  status=0
  text=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 10 "$binary" "$option" 2>"$work/stderr") || status=$?
  [ "$status" -eq 0 ] || fail "$option without a display exits with $status: $(cat "$work/stderr")"
  [ -s "$work/stderr" ] && fail "$option wrote to stderr: $(cat "$work/stderr")"
  case $option in
    --help) grep -q '^Usage: kalvex$' <<<"$text" || fail "--help printed: $text" ;;
    --version) grep -Eqx 'Kalvex [0-9]+(\.[0-9]+)+' <<<"$text" || fail "--version printed: $text" ;;
  esac
done

# With a display: --version still opens no window.
"$binary" --version >/dev/null &
pid=$!
e2e_wait_exit "--version"
xdotool search --name '^Kalvex$' >/dev/null && fail "--version opened a window"

# Anything else is ignored: the program starts as without arguments.
"$binary" --fullscreen extra.ini &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kalvex$' | head -n 1) || fail "other arguments kept the window from opening"
icon=$(xprop -len 100000000 -id "$wid" _NET_WM_ICON)
grep -q 'Icon (16 x 16)' <<<"$icon" && grep -q 'Icon (128 x 128)' <<<"$icon" || fail "the window has not the program's icon"
# Every size is made at start-up and sent to the X server.
grep -q 'Icon (256 x 256)' <<<"$icon" && fail "the window's icon carries the launchers' 256-pixel size"
echo "e2e_cli${wm:+ ($wm)}: passed"
