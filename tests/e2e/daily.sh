#!/usr/bin/env bash
# What a new user does in the first minutes, in the real program under a real X server and window
# manager, driven by real X events: the first movie window opens where it can be seen, pausing keeps
# it open, Movie > Cascade leaves the video visible, a double click on the video goes full screen
# and Escape comes back, the next item plays where the last one was (maximized when the user
# maximized it), Escape from full screen ends in the normal state also from a maximized window,
# dialogs carry their own titles, and the wheel scrolls the playlist.
# Usage: daily.sh <vidorra binary> <folder with long.flv> <folder with demo1.flv demo2.flv> <output folder>
set -euo pipefail
if [ -z "${VIDORRA_E2E_IN_X:-}" ]; then
  VIDORRA_E2E_IN_X=1 exec xvfb-run -a -n 150 -s '-screen 0 1024x768x24' "$0" "$@"
fi
[ -z "${VIDORRA_E2E_TRACE:-}" ] || set -x
program=$1 fixtures=$2 demo=$3 out=$4
mkdir -p "$out"
rm -f "$out"/*.png

source "$(dirname "$0")/x11.sh"

start_window_manager

list="$out/daily.fpl"
{
  printf '%s\r\n' "$fixtures/long.flv" "$demo/demo1.flv" "$demo/demo2.flv"
  # Enough rows for the list to scroll.
  for n in $(seq 60); do printf '%s\r\n' "$demo/demo3.flv"; done
} > "$list"
"$program" "$list" /normal >"$out/daily.log" 2>&1 &
pid=$!

wait_for_main_window

# The part of the window below the menu bar, inside the document area's frame.
top=$((Y + 30))
area="$((W - 6))x$((H - 33))+$((X + 3))+$top"
# "X Y W H" on the screen of what is not white (the document area's background) in area $2 of
# screenshot $1; "0 0 0 0" when all is white.
content_box() {
  local box
  box=$(convert "$out/$1.png" -crop "$2" +repage -bordercolor white -border 1 -fuzz 3% -format '%@' info: 2>/dev/null)
  local w=${box%%x*} rest=${box#*x}
  local h=${rest%%+*} pos=${rest#*+}
  local x=${pos%%+*} y=${pos#*+}
  local ax=${2#*+} ; local ay=${ax#*+}; ax=${ax%%+*}
  if [ "$w" -le 1 ] || [ "$h" -le 1 ]; then echo "0 0 0 0"; return; fi
  echo "$((ax + x - 1)) $((ay + y - 1)) $w $h"
}
# Whether the pixels of a video rectangle differ between screenshots $1 and $2.
same_picture() {
  [ "$(compare -metric AE "$out/$1.png" "$out/$2.png" -crop "$3" null: 2>&1 || true)" = 0 ]
}
# Whether a window lies wholly inside the document area: nothing but white along its right and
# bottom edges.
inside_area() {
  local b
  b=$(content_box "$1" "4x$((H - 33))+$((X + W - 7))+$top")
  [ "$b" = "0 0 0 0" ] || return 1
  b=$(content_box "$1" "$((W - 6))x4+$((X + 3))+$((Y + H - 7))")
  [ "$b" = "0 0 0 0" ]
}
has_movie() { shot "$1"; [ "$(content_box "$1" "$area")" != "0 0 0 0" ]; }

# 1. The first item's window opens wholly inside the document area.
poll 50 has_movie step1-first || fail "no movie window"
# Its place is the one it keeps once two screenshots in a row show the same box.
box=""
# Takes screenshot $1 until the box of what is on the document area is the same twice in a row,
# and not "$2" (the box before a change that must show).
settled() { local b; shot "$1"; b=$(content_box "$1" "$area"); [ "$b" = "$box" ] && [ "$b" != "${2:-}" ] || { box=$b; false; }; }
poll 25 settled step1-first || fail "the movie window does not keep still"
inside_area step1-first || fail "the first movie window reaches beyond the document area"
read -r MX MY MW MH < <(content_box step1-first "$area")
echo "movie window at $MX,$MY size ${MW}x$MH (from the menu bar down)"
# A square of the picture away from the controller at the bottom.
video="60x60+$((MX + MW / 2 - 30))+$((MY + 20))"
cx=$((MX + MW / 2)) cy=$((MY + MH / 2 - 20))

# 2. Space in the video pauses it: the picture stands still and the window stays open.
xdotool mousemove "$cx" "$cy" click 1
xdotool key space
# A still picture sends no event: the video changes five times a second, so three screenshots in a
# row, each taking about as long as a frame, that show the same picture show a paused video.
paused() { shot a; shot b; shot c; same_picture a b "$video" && same_picture b c "$video"; }
poll 25 paused || fail "the video did not pause"
cp "$out/b.png" "$out/step2-paused.png"
# Had the pause been taken for the end of the video, the next item would have started when the
# pause reached the program; once the program has handled a later key, that has happened.
caught_up "$win" || fail "the program does not take keys"
shot step2-still-paused
same_picture step2-paused step2-still-paused "$video" || fail "pausing ended the video"

# 3. Space again: it plays on.
xdotool key space
# Playing, the picture leaves the frame it stood still at.
moving() { shot step3-playing; ! same_picture step2-still-paused step3-playing "$video"; }
poll 25 moving || fail "the video did not play on"

# 4. Movie > Cascade keeps the video visible rather than a bare title bar.
xdotool key --clearmodifiers alt+m c
# Cascading gives the window a size of its own; the box is read once two screenshots in a row
# agree on it (the menu, while still open over the window, changes the box too).
box=""
poll 25 settled step4-cascade "$MX $MY $MW $MH" || fail "cascading did not move or size the movie window"
read -r _ _ CW CH < <(content_box step4-cascade "$area")
[ "$CH" -ge 200 ] && [ "$CW" -ge 300 ] || fail "cascade left ${CW}x$CH of the movie window"

# 5. A double click on the video: the main window covers the screen and the movie fills it.
read -r MX MY MW MH < <(content_box step4-cascade "$area")
cx=$((MX + MW / 2)) cy=$((MY + MH / 2 - 20))
xdotool mousemove "$cx" "$cy" click --repeat 2 --delay 80 1
covers_screen() { [ "$(window_geometry "$win")" = "0 0 1024 768" ]; }
poll 25 covers_screen || fail "a double click on the video did not go full screen"
# The video reaches the far corner of the screen (the area alone would be one or two colours there).
filled() { shot step5-fullscreen; [ "$(colours step5-fullscreen 200x150+820+610)" -ge 10 ]; }
poll 25 filled || fail "the movie does not fill the screen"

# 6. Escape: the window and the movie as they were.
xdotool key Escape
back() { [ "$(window_geometry "$win")" = "$X $Y $W $H" ]; }
poll 25 back || fail "Escape did not end full screen: $(window_geometry "$win")"
restored() { shot step6-back; [ "$(content_box step6-back "$area")" = "$MX $MY $MW $MH" ]; }
poll 25 restored || fail "the movie window is not back: $(content_box step6-back "$area")"

# 7. The user maximizes the movie window (double click on its title bar) and skips to its end
# (Right seeks); the next item plays maximized, in the same place.
xdotool mousemove $((MX + 40)) $((MY + 8)) click --repeat 2 --delay 80 1
maximized_movie() { shot step7-maximized; [ "$(content_box step7-maximized "$area")" = "$((X + 3)) $top $((W - 6)) $((H - 33))" ]; }
poll 25 maximized_movie || fail "the movie window did not maximize: $(content_box step7-maximized "$area")"
xdotool mousemove $((X + W / 2)) $((Y + H / 2)) click 1
for _ in $(seq 7); do xdotool key Right; done
# The next item's picture is another colour; it must come up maximized.
next_started() { shot step7-next; ! same_picture step7-maximized step7-next "$video" && maximized_next; }
maximized_next() { [ "$(content_box step7-next "$area")" = "$((X + 3)) $top $((W - 6)) $((H - 33))" ]; }
poll 50 next_started || fail "the next item did not start maximized"

# 8. Escape from full screen ends in the normal state also when the main window was maximized.
xdotool mousemove $((X + W / 2)) $((Y - 10)) click --repeat 2 --delay 80 1
is_state() { xprop -id "$win" _NET_WM_STATE | grep -q "$1"; }
poll 25 is_state MAXIMIZED_VERT || fail "the main window did not maximize"
xdotool key --clearmodifiers ctrl+f
poll 25 is_state FULLSCREEN || fail "no full screen"
xdotool key Escape
normal_state() { ! is_state FULLSCREEN && ! is_state MAXIMIZED && back; }
poll 25 normal_state || fail "Escape ended in $(xprop -id "$win" _NET_WM_STATE) at $(window_geometry "$win")"
shot step8-normal

# 9. A dialog carries its own title and nothing appended.
xdotool key --clearmodifiers alt+f Down Return
dialog=$(find_window 'Open flash video from Internet')
[ -n "$dialog" ] || fail "no dialog titled exactly 'Open flash video from Internet'"
shot step9-dialog
# Typed once the dialog has the focus (a key sent to the window itself may reach a window Qt has
# already replaced).
dialog_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$dialog" ]; }
poll 25 dialog_active || fail "the dialog does not take the focus"
xdotool key Escape
poll 25 bash -c "! xdotool search --onlyvisible --name '^Open flash video from Internet\$' >/dev/null" ||
  fail "the dialog did not close"

# 10. The wheel over the playlist scrolls it by three rows a notch, and back. "Enable play" goes off
# first (Ctrl+P), so the current row stays where it is while the list is compared.
xdotool key --clearmodifiers ctrl+p ctrl+y
pitch=14
# The rows' part of the pane, left of its scroll bar.
rows_at() { echo "90x$((H - 100))+$((X + 8))+$(($1))"; }
pane_shown() { shot step10-before; [ "$(colours step10-before "$(rows_at $((Y + 40)))")" -ge 3 ]; }
poll 25 pane_shown || fail "the playlist did not show"
# Two screenshots alike: nothing moves in the pane any more.
settled() { shot step10-before; shot step10-again; same_picture step10-before step10-again "$(rows_at $((Y + 40)))"; }
poll 25 settled || fail "the playlist does not settle"
xdotool mousemove $((X + 50)) $((Y + H / 2)) click 5
scrolled() { shot step10-wheel; ! same_picture step10-before step10-wheel "$(rows_at $((Y + 40)))"; }
poll 25 scrolled || fail "the wheel did not scroll the playlist"
# What was three rows down is now at the top.
convert "$out/step10-before.png" -crop "$(rows_at $((Y + 40 + 3 * pitch)))" +repage "$out/rows-below.png"
convert "$out/step10-wheel.png" -crop "$(rows_at $((Y + 40)))" +repage "$out/rows-top.png"
[ "$(compare -metric AE "$out/rows-below.png" "$out/rows-top.png" null: 2>&1 || true)" = 0 ] ||
  fail "one notch did not scroll three rows"
xdotool click 4
scrolled_back() { shot step10-back; same_picture step10-before step10-back "$(rows_at $((Y + 40)))"; }
poll 25 scrolled_back || fail "the wheel did not scroll back"

xdotool key --clearmodifiers ctrl+q
wait_for_exit "$pid" 50 || exit 1
echo "all steps passed; screenshots in $out"
