#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The players' display on two screens of a real X server: Xorg's dummy
# driver with two outputs side by side (1600 x 1000 for the caller's desk,
# 1920 x 1080 to its right for the players). The display opens on the
# second screen covering it exactly, shows the five rows of the board each
# on one line (read from the pixels), turns a call typed at the main window
# red, is covered with the main window by the Bingo announcement, closes
# when the second screen is switched off and comes back by itself when it is
# switched on again (but not once the caller has closed it); on the one
# screen left it covers that screen and closes on Escape.
# Needs root (Xorg without a seat) and the dummy driver; skipped (77) without,
# except in CI as root, where it fails.
set -euo pipefail
. "$(dirname "$0")/common.sh"
. "$(dirname "$0")/menu_steps.sh"

xorg_driver=/usr/lib/xorg/modules/drivers/dummy_drv.so
if [ "$(id -u)" != 0 ] || ! command -v Xorg >/dev/null || [ ! -e "$xorg_driver" ] || ! command -v xrandr >/dev/null; then
  # CI runs as root and has them all (scripts/install-deps): there a missing
  # one fails the check rather than passing it unrun.
  if [ "${CI:-}" = true ] && [ "$(id -u)" = 0 ]; then
    echo "FAIL: e2e_display needs Xorg, its dummy driver and xrandr" >&2
    exit 1
  fi
  echo "e2e_display: skipped, needs root, Xorg, its dummy driver and xrandr" >&2
  exit 77
fi
e2e_prepare "$1" "${2:-}"

cat >"$work/xorg.conf" <<'CONF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Modeline "1600x1000" 132.00 1600 1696 1864 2128 1000 1003 1009 1038 -hsync +vsync
  Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 3520 1080
    Modes "1600x1000"
  EndSubSection
EndSection
CONF

# A display of its own: Xorg chooses a free number itself (-displayfd) and
# says which once it is ready for clients, as with-xvfb has Xvfb do.
mkfifo "$work/display"
Xorg -displayfd 3 -config "$work/xorg.conf" -noreset +extension RANDR -nolisten tcp \
  -logfile "$work/xorg.log" 3>"$work/display" >"$work/xorg.out" 2>&1 &
e2e_pids+=($!)
number=
read -r -t 120 number <"$work/display" || true
[ -n "$number" ] || fail "Xorg did not start ($(tail -n 3 "$work/xorg.out" 2>/dev/null))"
export DISPLAY=":$number"
wait_until "$e2e_deadline" eval 'xrandr >/dev/null 2>&1' || fail "Xorg does not answer xrandr"

xrandr --addmode DUMMY1 1920x1080
xrandr --output DUMMY1 --mode 1920x1080 --right-of DUMMY0
[ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] || fail "the X server shows $(xrandr --listmonitors | head -n 1)"
e2e_start_wm

display_window() {
  xdotool search --onlyvisible --name "Players' Display" 2>/dev/null | head -n 1 || true
}

# Waits for the display to show in its place (sets dwid) or to go.
display_open() {
  dwid=$(display_window)
  [ -n "$dwid" ] && e2e_placed "$dwid"
}
wait_display_open() { wait_for "$1" display_open; }
wait_display_closed() {
  wait_for "$1" eval '[ -z "$(display_window)" ]'
  e2e_running || fail "Kalvex ended with the display"
}
# The display over the screen given as X,Y,W,H, once it has been put there;
# should it never be, the caller's check says where it is.
wait_display_at() {
  display_at() {
    geometry_of "$dwid"
    [ "$WX,$WY,$WW,$WH" = "$1" ]
  }
  wait_until "$e2e_deadline" display_at "$1" || true
}
# Calls the number N at the main window, which keeps the keyboard, and waits
# until the current-number panel shows a new call: by then the program has
# handled everything the X server told it before the keys.
current_number() { convert "$shot" -crop "$(crop 443 28 235 132)" +repage rgb:- | md5sum; }
round_trip() {
  e2e_shot "$work/before-$1.png"
  local before
  before=$(current_number)
  xdotool type --delay 50 "$1"
  xdotool key Return
  wait_shot "the call of $1 was not shown" eval '[ "$(current_number)" != "$before" ]'
}

# File > Players' Display, File's fifth item, by keyboard.
toggle_display() {
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  menu_item 1 5
}

# Columns with ink (dark or red) in a band of the last screenshot, as a row
# of 0 and 1, and the runs of ink in it split by gaps wider than $2 pixels.
ink_columns() { # left top width height
  convert "$shot" -crop "${3}x${4}+${1}+${2}" +repage -colorspace Gray -scale "${3}x1!" -depth 8 txt:- \
    | awk -F'[(,)]' 'NR > 1 { printf "%d", ($4 < 250) }'
}
ink_rows() { # left top width height
  convert "$shot" -crop "${3}x${4}+${1}+${2}" +repage -colorspace Gray -scale "1x${4}!" -depth 8 txt:- \
    | awk -F'[(,)]' 'NR > 1 { printf "%d", ($4 < 250) }'
}
red_columns() {
  convert "$shot" -crop "${3}x${4}+${1}+${2}" +repage -fx '(r>0.7&&g<0.3&&b<0.3)' -colorspace Gray \
    -scale "${3}x1!" -depth 8 txt:- | awk -F'[(,)]' 'NR > 1 { printf "%d", ($4 > 0) }'
}
# The runs of 1 in a row of 0 and 1, joined across gaps of at most $2: one
# "start-end" per run.
runs() {
  awk -v gap="$2" '{
    n = split($0, c, ""); start = -1; last = -gap - 2
    for (i = 1; i <= n; i++) if (c[i] == 1) {
      if (i - last > gap + 1) { if (start >= 0) printf "%d-%d\n", start, last; start = i }
      last = i
    }
    if (start >= 0) printf "%d-%d\n", start, last
  }' <<<"$1"
}

e2e_launch
toggle_display
wait_display_open "no display window after File > Players' Display"
wait_display_at 1600,0,1920,1080
[ "$WX,$WY,$WW,$WH" = "1600,0,1920,1080" ] || fail "the display is at $WX,$WY size ${WW}x$WH, not over the second screen 1600,0 1920x1080"

# The letters column is the only ink at the display's left edge before the
# first call; each letter's band holds the letter and fifteen numbers.
letter_bands() {
  mapfile -t bands < <(runs "$(ink_rows 1600 0 110 1080)" 0)
  [ "${#bands[@]}" -eq 5 ]
}
wait_until "$e2e_deadline" e2e_shot_then letter_bands || true
[ -n "${KALVEX_E2E_SHOTS:-}" ] && convert "$shot" -crop 1920x1080+1600+0 +repage "$KALVEX_E2E_SHOTS/display-1920x1080.png"
[ "${#bands[@]}" -eq 5 ] || fail "the letters column shows ${#bands[@]} bands of ink, expected B I N G O: ${bands[*]}"
for band in "${bands[@]}"; do
  top=$((${band%-*} - 1)) height=$((${band#*-} - ${band%-*} + 1))
  mapfile -t words < <(runs "$(ink_columns 1600 "$top" 1920 "$height")" 16)
  [ "${#words[@]}" -eq 16 ] || fail "the row at $band shows ${#words[@]} groups of ink, expected a letter and 15 numbers"
  last=${words[15]#*-}
  [ "$last" -lt 1920 ] || fail "the row at $band runs to the screen's edge"
done

# A call typed at the main window, which kept the keyboard.
xdotool type --delay 50 b12
xdotool key Return
first_row_red() {
  local band=${bands[0]}
  [ -n "$(runs "$(red_columns 1600 "$((${band%-*} - 1))" 1920 "$((${band#*-} - ${band%-*} + 1))")" 16)" ]
}
wait_until "$e2e_deadline" e2e_shot_then first_row_red || true
for i in 0 1 2 3 4; do
  band=${bands[$i]}
  top=$((${band%-*} - 1)) height=$((${band#*-} - ${band%-*} + 1))
  mapfile -t red < <(runs "$(red_columns 1600 "$top" 1920 "$height")" 16)
  if [ "$i" = 0 ]; then
    mapfile -t words < <(runs "$(ink_columns 1600 "$top" 1920 "$height")" 16)
    # The red run lies in the 12th number, anti-aliased edges aside.
    rs=${red[0]%-*} re=${red[0]#*-} ws=${words[12]%-*} we=${words[12]#*-}
    [ "${#red[@]}" -eq 1 ] && [ "$rs" -ge "$ws" ] && [ "$re" -le "$we" ] && [ $((re - rs)) -ge $(((we - ws) / 2)) ] \
      || fail "after B12 the first row shows red at ${red[*]:-nothing}, expected the 12th number at ${words[12]}"
  else
    [ "${#red[@]}" -eq 0 ] || fail "after B12 row $((i + 1)) shows red at ${red[*]}"
  fi
done
main_reds=$(convert "$shot" -crop "1900x$((${bands[0]%-*} - 20))+1610+0" +repage -fx '(r>0.7&&g<0.3&&b<0.3)' \
  -format '%[fx:round(mean*w*h)]' info:)
[ "$main_reds" -gt 1000 ] || fail "the current number above the board shows $main_reds red pixels"

# Bingo covers both screens.
click 1218 179
wait_window '^Form1$' "no announcement after Bingo"
display_ground() { on_display=$(convert "$shot" -format '%[fx:p{1605,5}.intensity]' info:); }
wait_until "$e2e_deadline" eval 'e2e_shot_then display_ground && [ "$on_display" = 0 ]' || true
# The display shows the word on black, so its white phases read.
[ "$on_display" = 0 ] || fail "the display's announcement is on a ground of intensity $on_display, not on black"
# A click on the display closes the announcement on both.
xdotool mousemove --sync 2560 540 click 1
wait_gone '^Form1$' "the announcement stays after a click on the display"
wait_until "$e2e_deadline" eval 'e2e_shot_then display_ground && [ "$on_display" = 1 ]' ||
  fail "the display stays covered after the announcement closed"

# The second screen switched off: the display goes, Kalvex stays.
xrandr --output DUMMY1 --off
wait_display_closed "the display stays after its screen went away"

# The screen back: so is the display, over it, with the call made before.
second_screen_on() {
  xrandr --output DUMMY1 --mode 1920x1080 --right-of DUMMY0
}
second_screen_on
wait_display_open "the display did not come back with its screen"
wait_display_at 1600,0,1920,1080
[ "$WX,$WY,$WW,$WH" = "1600,0,1920,1080" ] || fail "the display came back at $WX,$WY size ${WW}x$WH, not over the second screen"
wait_until "$e2e_deadline" e2e_shot_then first_row_red || true
mapfile -t red < <(runs "$(red_columns 1600 "$((${bands[0]%-*} - 1))" 1920 "$((${bands[0]#*-} - ${bands[0]%-*} + 1))")" 16)
[ "${#red[@]}" -eq 1 ] || fail "the display that came back shows red at ${red[*]:-nothing} in the first row, expected B12"

# Closed by the caller (a double click on it), it stays closed through the
# next drop-out.
xdotool mousemove --sync 2560 540 click --repeat 2 --delay 80 1
wait_display_closed "a double click left the display open"
xrandr --output DUMMY1 --off
round_trip 70
second_screen_on
# Two calls after the screen came back: whatever the program posted on its
# coming has been handled by the second.
round_trip 71
round_trip 72
[ -z "$(display_window)" ] || fail "a display closed by the caller came back with its screen"
xrandr --output DUMMY1 --off

# On the one screen left it covers the desk and closes on Escape.
round_trip 73
toggle_display
wait_display_open "no display window on one screen (the menu item kept no check mark from before?)"
wait_display_at 0,0,1600,1000
[ "$WX,$WY,$WW,$WH" = "0,0,1600,1000" ] || fail "on one screen the display is at $WX,$WY size ${WW}x$WH"
two_reds() {
  mapfile -t red < <(runs "$(red_columns 0 0 1600 1000)" 16)
  [ "${#red[@]}" -ge 2 ]
}
wait_until "$e2e_deadline" e2e_shot_then two_reds || fail "the display opened again does not show the call made before"
xdotool key Escape
wait_display_closed "Escape left the display open"
echo "e2e_display${wm:+ ($wm)}: passed"
