# SPDX-License-Identifier: GPL-3.0-or-later
# Shared steps of the end-to-end scripts, sourced by each of them. A script
# is registered as  SCRIPT BINARY [openbox]:  it runs itself again inside a
# virtual X server of its own (with-xvfb), under the openbox window manager when asked,
# and starts the real binary there with a fresh AppData.
#
#   . "$(dirname "$0")/common.sh"
#   e2e_init "$0" "$@"        # re-executes under Xvfb (a screen of E2E_SCREEN, default
#                             # 1600x1000); sets binary, wm, work
#   e2e_launch                # starts Kalvex; sets pid, wid, X, Y, WIDTH, HEIGHT (the window
#                             # inside its frame) and menu (the menu bar's height)
#   e2e_geometry              # reads X, Y, WIDTH, HEIGHT again
#   click X Y                 # clicks at client coordinates (below the menu bar)
#   wait_focus WID MESSAGE    # waits for window WID to hold the keyboard
#   e2e_shot FILE; gray/reds  # screenshot and pixel measures in client coordinates
#
# No step waits for a while and then looks: each polls for the state it
# needs (a window shown, placed or gone, the keyboard focus, the pixels of a
# screenshot) until a generous deadline, which only matters when the test
# fails; a busy machine makes a script slower, never fail.
#   wait_until SECONDS COMMAND [ARG...]   runs COMMAND until it succeeds;
#                                         returns 1 after SECONDS
#   wait_for WHAT COMMAND [ARG...]        the same until e2e_deadline, then
#                                         fails the test with WHAT
#   wait_shot WHAT COMMAND [ARG...]       takes screenshots until COMMAND,
#                                         reading the last one, succeeds
#   wait_placed WID; wait_focused WID     a window mapped and framed; a
#                                         window holding the keyboard

. "$(dirname "${BASH_SOURCE[0]}")/waiting.sh"

wait_shot() {
  local what=$1
  shift
  wait_for "$what" e2e_shot_then "$@"
}
e2e_shot_then() {
  e2e_shot "$work/polled.png"
  "$@"
}

# A window is placed once it is shown and, under a window manager, framed
# (the manager sets its frame's extents before it maps the frame).
e2e_placed() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 1
  [ -z "${wm:-}" ] || xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='
}
wait_placed() { wait_for "window $1 is not shown in its place" e2e_placed "$1"; }

e2e_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
wait_focused() {
  xdotool windowfocus "$1" 2>/dev/null || true
  wait_for "window $1 did not get the keyboard" e2e_focused "$1"
}

fail() {
  echo "FAIL${wm:+ ($wm)}: $*" >&2
  exit 1
}

e2e_cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
  for p in "${e2e_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}

e2e_init() {
  local script=$1
  shift
  if [ "${1:-}" != --inside ]; then
    exec "$(dirname "${BASH_SOURCE[0]}")/with-xvfb" "${E2E_SCREEN:-1600x1000}x24" "$script" --inside "$@"
  fi
  e2e_prepare "$2" "${3:-}"
  e2e_start_wm
}

# The binary and window manager to use, a work folder removed at the end,
# and a fresh AppData in it.
e2e_prepare() {
  binary=$1
  wm=$2
  work=$(mktemp -d)
  e2e_pids=()
  pid=
  trap e2e_cleanup EXIT
  # A real X window, whatever platform the test run was given.
  export QT_QPA_PLATFORM=xcb
  export AppData=$work/appdata
  mkdir -p "$AppData"
  # No sound is made here: speech finds no server rather than the machine's.
  export PULSE_SERVER=unix:$work/no-sound-server
}

# Starts openbox on $DISPLAY when $wm asks for it.
e2e_start_wm() {
  [ "$wm" = openbox ] || return 0
  command -v openbox >/dev/null || fail "openbox is not installed"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  e2e_pids+=($!)
  wait_until "$e2e_deadline" e2e_wm_running ||
    fail "openbox did not start: $(tail -n 3 "$work/openbox.log"); the X server $(xprop -root >/dev/null 2>&1 && echo answers || echo "does not answer")"
}

e2e_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The main window's client area is 674 pixels high below its menu bar.
readonly e2e_client_height=674

e2e_launch() {
  "$binary" &
  pid=$!
  wid=$(timeout "$e2e_deadline" xdotool search --sync --onlyvisible --name '^Kalvex$' | head -n 1) || fail "no window titled Kalvex"
  wait_placed "$wid"
  e2e_geometry
  menu=$((HEIGHT - e2e_client_height))
  [ "$menu" -gt 10 ] && [ "$menu" -lt 60 ] || fail "window height $HEIGHT does not hold $e2e_client_height below a menu bar"
}

# A window's own top left on the screen, inside any frame the window
# manager put around it, and its size: sets WX, WY, WW, WH.
geometry_of() {
  local info
  info=$(xwininfo -id "$1")
  WX=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  WY=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  WW=$(sed -n 's/^ *Width: *//p' <<<"$info")
  WH=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# The main window's: X, Y, WIDTH, HEIGHT.
e2e_geometry() {
  geometry_of "$wid"
  X=$WX Y=$WY WIDTH=$WW HEIGHT=$WH
}

click() {
  xdotool mousemove --sync $((X + $1)) $((Y + menu + $2)) click 1
}

e2e_shot() {
  shot=$1
  import -window root "$shot"
}

# Pixel measures over the last screenshot, in client coordinates: the mean
# grey level of a rectangle, and how many of its pixels are clearly red.
crop() { echo "${3}x${4}+$((X + $1))+$((Y + menu + $2))"; }
gray() { convert "$shot" -crop "$(crop "$@")" +repage -colorspace Gray -format '%[fx:mean]' info:; }
reds() { convert "$shot" -crop "$(crop "$@")" +repage -fx '(r>0.7&&g<0.3&&b<0.3)' -format '%[fx:round(mean*w*h)]' info:; }

# Waits for a visible window whose title matches $1, until the deadline, and
# sets found once it is placed; fails with $2 and the titles shown.
# wait_gone waits, as long, for no such window.
e2e_window_found() {
  found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
  [ -n "$found" ] && e2e_placed "$found"
}
wait_window() {
  found=
  wait_until "$e2e_deadline" e2e_window_found "$1" ||
    fail "$2 (windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
}
e2e_window_gone() { [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)" ]; }
wait_gone() { wait_for "$2" e2e_window_gone "$1"; }

e2e_running() { kill -0 "$pid" 2>/dev/null; }

# Waits until window $1 holds the keyboard; fails with $2.
wait_focus() {
  wait_until "$e2e_deadline" e2e_focused "$1" ||
    fail "$2 (the keyboard is at $(xdotool getwindowfocus getwindowname 2>/dev/null || echo nothing))"
}

e2e_wait_exit() {
  wait_until "$e2e_deadline" eval '! e2e_running' || fail "still running after $1"
  pid=
}
