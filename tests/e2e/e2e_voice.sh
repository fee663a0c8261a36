#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary in a real X server, speaking into a null sink of a sound
# server of this test's own: with "Make Voice Calls" ticked, a call of 62 is
# heard twice, the second saying close behind the first.
#
# Usage: e2e_voice.sh BINARY [default|norewinds|pipewire]   (the kind of null
# sink: PulseAudio's default settings, with rewinds as sound cards run, or
# norewinds; or PipeWire's PulseAudio server)
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  exec "$(dirname "$0")/with-xvfb" 1600x1000x24 "$0" --inside "$@"
fi
binary=$2
kind=${3:-default}
here=$(cd "$(dirname "$0")" && pwd)
# The waits of the other end-to-end scripts.
. "$here/common.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
if ! command -v pulseaudio >/dev/null || ! command -v parec >/dev/null; then
  [ "${CI:-}" = true ] && fail "pulseaudio and parec are needed (scripts/install-deps test)"
  echo "SKIP: pulseaudio or parec is not installed"
  exit 0
fi

work=$(mktemp -d)
pid=
recorder=
server=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$recorder" ] && kill "$recorder" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export "$("$here/../../scripts/start-null-sink" --private "$work/pulse" "$kind")"
server=$(cat "$work/pulse/pid")

export QT_QPA_PLATFORM=xcb
export AppData=$work/appdata
mkdir -p "$AppData"

# What the sink plays, from its monitor: 16-bit mono samples, one after
# another in the sink's time. The recording asks for no latency of its own:
# a short one would set the sink's, and hide a fault that shows on a sink
# that mixes ahead.
readonly rate=8000
parec --raw --format=s16le --rate=$rate --channels=1 -d kalvex_null.monitor >"$work/heard.raw" &
recorder=$!

"$binary" &
pid=$!
wid=$(timeout "$e2e_deadline" xdotool search --sync --onlyvisible --name '^Kalvex$' | head -n 1) || fail "no window titled Kalvex"
wait_placed "$wid"
eval "$(xdotool getwindowgeometry --shell "$wid")"
# Start-up loads neither the speech engine nor the sound server's library:
# the voice module comes with the first spoken call.
if grep -qE 'libkalvex_voice|libespeak|libpulse' "/proc/$pid/maps"; then
  fail "the speech or sound libraries were loaded at start-up"
fi
menu=$((HEIGHT - 674))
click() { xdotool mousemove --sync $((X + $1)) $((Y + menu + $2)) click 1; }

# The recording in steps of 10 ms: a line each, its number and 1 where
# anything sounded in it, else 0.
steps_heard() {
  od -An -v -td2 -w2 "$work/heard.raw" |
    awk -v step=$((rate / 100)) '
      { loud = loud || ($1 > 300 || $1 < -300) }
      NR % step == 0 { print NR / step, loud; loud = 0 }'
}
# What has been heard so far: how many calls (sounds apart by a silence of
# more than 3 s) and how long it has been silent since the last sound.
heard() {
  steps_heard | awk '
    $2 {
      if (last == "" || $1 - last - 1 > 300) calls++
      last = $1
    }
    { t = $1 }
    END { print calls + 0, (last == "" ? 0 : t - last) }'
}
# Waits until N calls have been heard, the last of them followed by more
# than 3 s of silence: it has been said in full, twice.
calls_heard() {
  local calls silence
  read -r calls silence < <(heard)
  [ "$calls" -ge "$1" ] && [ "$silence" -gt 300 ]
}

# Tick "Make Voice Calls" (7035, 2565 twips), then call 1 by its button,
# which gives the focus back to the entry box; once it has been said, type 62.
click 475 178
click 40 40
wait_for "the call of 1 was not heard" calls_heard 1
xdotool type --delay 50 62
xdotool key Return
wait_for "the call of 62 was not heard" calls_heard 2
grep -q libkalvex_voice "/proc/$pid/maps" || fail "the voice module was not loaded by the spoken calls"
kill "$recorder"
wait "$recorder" 2>/dev/null || true
recorder=

# Sound and silence in steps of 10 ms. The call of 62 is what sounds after
# the last silence of more than 3 s: the span from its first sound to its
# last, and the longest silence within it. Its two sayings last about a
# second each; the pauses within a saying are short.
read -r span longest < <(
  steps_heard | awk '
    $2 {
      if (first == "" || $1 - last - 1 > 300) { first = $1; quiet = 0 }
      else if ($1 - last - 1 > quiet) quiet = $1 - last - 1
      last = $1
    }
    END {
      if (first == "") { print 0, 0; exit }
      printf "%.2f %.2f\n", (last - first + 1) / 100, quiet / 100
    }'
)
echo "e2e_voice ($kind sink): the call of 62 sounded for ${span} s, its longest silence ${longest} s"
awk -v s="$span" 'BEGIN { exit !(s >= 1.6) }' || fail "the call of 62 sounded for ${span} s: not both sayings"
awk -v q="$longest" 'BEGIN { exit !(q < 0.9) }' ||
  fail "${longest} s of silence within the call of 62: the second saying lagged behind the first"
awk -v s="$span" 'BEGIN { exit !(s <= 4) }' || fail "the call of 62 sounded for ${span} s: more than two sayings"
echo "e2e_voice: passed"
