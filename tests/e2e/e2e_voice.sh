#!/usr/bin/env bash
# The real binary in a real X server with a sound server behind a null sink:
# with "Make Voice Calls" ticked, each call is played as two streams.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --inside "$@"
fi
binary=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
if ! pactl info >/dev/null 2>&1; then
  [ "${CI:-}" = true ] && fail "no sound server reachable (scripts/start-null-sink starts one)"
  echo "SKIP: no sound server reachable"
  exit 0
fi

work=$(mktemp -d)
pid=
events=
subscriber=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$events" ] && kill "$events" 2>/dev/null || true
  [ -n "$subscriber" ] && kill "$subscriber" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export QT_QPA_PLATFORM=xcb
export AppData=$work/appdata
mkdir -p "$AppData"

"$binary" &
pid=$!

# Every text the program plays is a new stream ("sink-input") of the server;
# other programs may play on the same server, so each new stream is checked
# for the process it belongs to while it plays.
touch "$work/ours"
mkfifo "$work/events"
LC_ALL=C pactl subscribe >"$work/events" 2>/dev/null &
subscriber=$!
while read -r line; do
  case "$line" in
    *"'new' on sink-input #"*)
      index=${line##*#}
      if LC_ALL=C pactl list sink-inputs 2>/dev/null |
        awk -v want="Sink Input #$index" -v pid="\"$pid\"" \
          '$0 == want { inside = 1; next } /^Sink Input #/ { inside = 0 }
           inside && $1 == "application.process.id" && $3 == pid { found = 1 } END { exit !found }'; then
        echo "$index" >>"$work/ours"
      fi
      ;;
  esac
done <"$work/events" &
events=$!
streams() { wc -l <"$work/ours"; }
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kalvex$' | head -n 1) || fail "no window titled Kalvex"
eval "$(xdotool getwindowgeometry --shell "$wid")"
menu=$((HEIGHT - 674))
click() { xdotool mousemove --sync $((X + $1)) $((Y + menu + $2)) click 1; }

# Tick "Make Voice Calls" (7035, 2565 twips), then call 1 by its button,
# which gives the focus back to the entry box, and type 62.
click 475 178
sleep 0.3
click 40 40
wait_for() {
  for _ in $(seq 100); do
    [ "$(streams)" -ge "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
wait_for 2 || fail "the call of 1 played $(streams) streams, expected 2"
sleep 1
xdotool type --delay 50 62
xdotool key Return
wait_for 4 || fail "the call of 62 played $(($(streams) - 2)) streams, expected 2"
sleep 2
[ "$(streams)" -eq 4 ] || fail "$(streams) streams played for two calls, expected 4"
echo "e2e_voice: passed"
