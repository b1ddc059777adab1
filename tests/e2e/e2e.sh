#!/usr/bin/env bash
# Drives the real program in a real X server with a window manager, as a user would: starts it on a
# playlist, shows the playlist, double-clicks a row, watches the next item start, goes full screen
# and leaves with Escape. Takes a screenshot at each step and checks it at known points.
# Usage: e2e.sh <vidorra binary> <folder with demo1.flv demo2.flv demo3.flv> <output folder>
set -euo pipefail
if [ -z "${VIDORRA_E2E_IN_X:-}" ]; then
  VIDORRA_E2E_IN_X=1 exec xvfb-run -a -n 140 -s '-screen 0 1024x768x24' "$0" "$@"
fi
[ -z "${VIDORRA_E2E_TRACE:-}" ] || set -x
program=$1 media=$2 out=$3
mkdir -p "$out"
rm -f "$out"/step*.png

source "$(dirname "$0")/x11.sh"

start_window_manager

# The program keeps the sound libraries quiet unless the user set their log level.
unset PIPEWIRE_DEBUG

list="$out/list.fpl"
printf '%s\r\n' "$media/demo1.flv" "$media/demo2.flv" "$media/demo3.flv" > "$list"
# Normal order: after item 3 nothing follows, so the current row stays put for the last checks.
"$program" "$list" /normal >"$out/vidorra.log" 2>&1 &
pid=$!

wait_for_main_window

# 1. The playlist starts playing item 1; the playlist pane is hidden.
playing() { shot step1-playing; [ "$(colours step1-playing "${W}x$H+$X+$Y")" -ge 300 ]; }
poll 50 playing || fail "no video on screen at the start"

# 2. View > Playlist (Ctrl+Y) shows the pane, with row 1 current.
xdotool key --clearmodifiers ctrl+y
# Row 1's top: the first purple pixel going down the pane's left part.
row1=""
pane_shown() { shot step2-playlist; row1=$(first_selected_y step2-playlist $((X + 60)) $((Y + 10)) $((Y + 80))); [ -n "$row1" ]; }
poll 25 pane_shown || fail "the playlist with its current row did not appear"
pitch=14
echo "row 1 starts at y=$row1"

# 3. A double click on row 2 plays it: row 2 becomes the current row.
row_y() { echo $((row1 + ($1 - 1) * pitch + pitch / 2)); }
xdotool mousemove $((X + 60)) "$(row_y 2)" click --repeat 2 --delay 80 1
row2_current() { shot step3-row2; is_selected "$(pixel step3-row2 $((X + 60)) $((row1 + pitch + 1)))"; }
poll 25 row2_current || fail "row 2 is not current after the double click"
is_selected "$(pixel step3-row2 $((X + 60)) $((row1 + 1)))" && fail "row 1 is still current"

# 4. Item 2 ends after about three seconds and item 3 starts by itself.
row3_current() { shot step4-next; is_selected "$(pixel step4-next $((X + 60)) $((row1 + 2 * pitch + 1)))"; }
poll 50 row3_current || fail "the next item did not start"

# 5. View > Full Screen (Ctrl+F): the window covers the screen, without title bar and menus.
xdotool key --clearmodifiers ctrl+f
# The pane now starts at the very top: row 1 sits where the menu bar was, and row 3 higher than it
# would below the menus.
laid_out() {
  [ "$(window_geometry "$win")" = "0 0 1024 768" ] || return 1
  shot step5-fullscreen
  [ -n "$(first_selected_y step5-fullscreen 60 0 $((row1 - Y + 2 * pitch - 1)))" ]
}
poll 25 laid_out || true
read -r FX FY FW FH < <(window_geometry "$win")
[ "$FX,$FY,$FW,$FH" = "0,0,1024,768" ] || fail "not full screen: $FX,$FY ${FW}x$FH"
laid_out || fail "menus still take room in full screen"
is_selected "$(pixel step5-fullscreen 60 $((row1 - Y + 2 * pitch + 1)))" && fail "menus still take room in full screen"

# 6. Escape: back to the window as it was, with title bar and menus.
xdotool key Escape
restored() {
  [ "$(window_geometry "$win")" = "$X $Y $W $H" ] || return 1
  xprop -id "$win" _NET_WM_STATE | grep -q FULLSCREEN && return 1
  shot step6-normal
  is_selected "$(pixel step6-normal $((X + 60)) $((row1 + 2 * pitch + 1)))" &&
    [ "$(pixel step6-normal $((X + 4)) $((Y + 4)))" = "$(pixel step2-playlist $((X + 4)) $((Y + 4)))" ]
}
# Waits for the window as it was; when it does not come back, the checks below say what is wrong.
poll 25 restored || shot step6-normal
read -r NX NY NW NH < <(window_geometry "$win")
[ "$NX,$NY,$NW,$NH" = "$X,$Y,$W,$H" ] || fail "not back to the window: $NX,$NY ${NW}x$NH"
xprop -id "$win" _NET_WM_STATE | grep -q FULLSCREEN && fail "still full screen"
is_selected "$(pixel step6-normal $((X + 60)) $((row1 + 2 * pitch + 1)))" || fail "menus or pane not back in place"
[ "$(pixel step6-normal $((X + 4)) $((Y + 4)))" = "$(pixel step2-playlist $((X + 4)) $((Y + 4)))" ] ||
  fail "the menu bar is not back"

xdotool key --clearmodifiers ctrl+q
wait_for_exit "$pid" 50 || exit 1

# 7. Three videos played, each with its own player, and nothing of what the video and sound
# libraries say reached the terminal (X servers without sound make ALSA and PipeWire complain).
if grep -E 'ALSA lib|pw\.conf|^\[[EWI]\]\[|vidorra\.mpv' "$out/vidorra.log"; then
  fail "library messages on the terminal; see $out/vidorra.log"
fi
echo "all steps passed; screenshots in $out"
