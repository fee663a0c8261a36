#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary in a real X server, with spoken calls and automatic
# drawing every 5 seconds, while its sound server (one of this test's own)
# is stopped with SIGSTOP for more than libpulse's 30 s time limit: the
# caller sees the run-time error for the calls made during the stall, as
# well after that limit as before it, on PulseAudio and on PipeWire's
# server alike. Then File > Exit chosen by keyboard, the server still
# stopped, ends the program the first time.
#
# Usage: e2e_voice_stall.sh BINARY [default|pipewire]
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  exec "$(dirname "$0")/with-xvfb" 1600x1000x24 "$0" --inside "$@"
fi
binary=$2
kind=${3:-default}
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "FAIL ($kind): $*" >&2
  exit 1
}
if ! command -v pulseaudio >/dev/null; then
  [ "${CI:-}" = true ] && fail "pulseaudio is needed (scripts/install-deps test)"
  echo "SKIP: pulseaudio is not installed"
  exit 0
fi

work=$(mktemp -d)
pid=
server=
stopped=
cleanup() {
  [ -n "$stopped" ] && kill -CONT $stopped 2>/dev/null || true
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export "$("$here/../../scripts/start-null-sink" --private "$work/pulse" "$kind")"
server=$(cat "$work/pulse/pid")
# PipeWire's server is a group of daemons under one process.
targets=$server
[ "$kind" = pipewire ] && targets=$(pgrep -P "$server" | tr '\n' ' ')

export QT_QPA_PLATFORM=xcb
export AppData=$work/appdata
name=$(basename "$binary")
mkdir -p "$AppData/$name"
printf '[Options]\nFontSz=33\nAutoCallTm=5\n' >"$AppData/$name/$name.ini"

"$binary" &
pid=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kalvex$' | head -n 1) || fail "no window titled Kalvex"
eval "$(xdotool getwindowgeometry --shell "$wid")"
menu=$((HEIGHT - 674))
click() { xdotool mousemove --sync $((X + $1)) $((Y + menu + $2)) click 1; }

box() { xdotool search --onlyvisible --name '^Run-Time Error$' 2>/dev/null | head -n 1 || true; }
# Waits up to $2 tenths of a second for the run-time error box, and answers it.
answer_box() {
  local found=
  for _ in $(seq "$2"); do
    found=$(box)
    [ -n "$found" ] && break
    sleep 0.1
  done
  [ -n "$found" ] || fail "$1"
  # The box holds the keyboard while it is open.
  xdotool key Return
  for _ in $(seq 600); do
    [ -z "$(box)" ] && return 0
    sleep 0.1
  done
  fail "the run-time error box did not close"
}

# Make Voice Calls, then Auto Draw Every 5 seconds; the voice module is
# loaded by the first spoken call.
click 475 178
click 276 178
for _ in $(seq 600); do
  grep -q libkalvex_voice "/proc/$pid/maps" && break
  sleep 0.1
done
grep -q libkalvex_voice "/proc/$pid/maps" || fail "no call was spoken"
[ -z "$(box)" ] || fail "a run-time error before the stall"

kill -STOP $targets
stopped=$targets
stop_time=$(date +%s)
answer_box "no run-time error for a call in the stall" 600
# Past libpulse's 30 s limit (40 s into the stall) the calls are still reported, not spoken
# into a connection that has gone.
while [ $(($(date +%s) - stop_time)) -lt 40 ]; do
  [ -n "$(box)" ] && answer_box "the box went" 10
  sleep 0.2
done
answer_box "no run-time error for a call after 40 s of the stall" 600

# File > Exit by keyboard, the server still stopped: Alt, Down, x.
xdotool key alt
xdotool key Down
xdotool key x
for _ in $(seq 600); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  fail "File > Exit by keyboard did not end the program (windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
fi
pid=
echo "e2e_voice_stall ($kind): passed"
