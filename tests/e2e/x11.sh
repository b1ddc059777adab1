# Helpers for the scripts that drive the real program in an X server. Sourced, not run.

# The id of the first visible window whose title is exactly $1, waiting up to $2 tenths of a
# second (default 50); empty when none appears.
find_window() {
  local title=$1 tries=${2:-50} win=""
  for _ in $(seq "$tries"); do
    win=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1) && [ -n "$win" ] && break
    sleep 0.1
  done
  echo "$win"
}

# Whether the window manager has put its frame around window $1.
framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

# "X Y WIDTH HEIGHT" of window $1 on the screen.
window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# Waits up to $2 tenths of a second for process $1 to end; kills it and fails when it does not.
# Fails too when it ended with an error, unless $3 is "any-status".
wait_for_exit() {
  local pid=$1 tries=$2 status=${3:-}
  for _ in $(seq "$tries"); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"
    echo "FAILED: the program did not end within $((tries / 10)) s"
    return 1
  fi
  wait "$pid" || [ "$status" = any-status ] || { echo "FAILED: the program ended with an error"; return 1; }
}

# Presses Shift, which the program ignores, in window $1 and waits until the program has handled
# it: Qt stamps its window's _NET_WM_USER_TIME with every key it takes. Whatever reached the
# program before, from the X server or from its own threads, has been handled by then.
caught_up() {
  caught_up_window=$1
  caught_up_before=$(xprop -id "$1" _NET_WM_USER_TIME)
  # Without --clearmodifiers: it would look up the window with the focus, which may be gone by then.
  xdotool key shift
  poll 25 stamped_since
}
stamped_since() { [ "$(xprop -id "$caught_up_window" _NET_WM_USER_TIME)" != "$caught_up_before" ]; }

# Screenshots go to "$out"; these take and read them.
fail() { echo "FAILED: $*"; exit 1; }
shot() { import -window root "$out/$1.png"; }
# The colour of one screen pixel as "r,g,b" (0-255).
pixel() { convert "$out/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
# Number of colours in a rectangle WxH+X+Y of a screenshot.
colours() { convert "$out/$1.png" -crop "$2" +repage -format %k info:; }
# The current row's purple (0x400040 as 0x00BBGGRR is red 64, green 0, blue 64), give or take.
is_selected() { [[ "$1" =~ ^(6[0-9]),([0-9]),(6[0-9])$ ]]; }
# The first y from $3 to $4 at which column $2 of screenshot $1 shows the current row's purple;
# empty when none does. One reading of the whole column, not one per pixel.
first_selected_y() {
  local y
  convert "$out/$1.png" -crop "1x$(($4 - $3 + 1))+$2+$3" +repage -depth 8 txt:- |
    while IFS=' ' read -r at rgb _; do
      [[ "$at" == \#* ]] && continue
      rgb=${rgb#(}; rgb=${rgb%)}
      if is_selected "$rgb"; then y=${at#*,}; echo $(($3 + ${y%:})); break; fi
    done
}

# The colour bars of the test videos, as ImageMagick names them.
video_bars=(red lime yellow blue magenta cyan)
# The number of pixels of screenshot $1, in rectangle $2, that are close to colour $3: within $4
# (default 20%) of the largest distance between two colours.
pixels_like() {
  convert "$out/$1.png" -crop "$2" +repage -fuzz "${4:-20%}" -fill black +opaque "$3" \
    -fill white -opaque "$3" -format '%[fx:int(mean*w*h+0.5)]' info:
}
# Whether rectangle $2 of screenshot $1 shows every colour bar of the video, each a good
# thousand pixels (a bar of the smallest movie window has several thousand).
bars_shown() {
  local c
  for c in "${video_bars[@]}"; do
    [ "$(pixels_like "$1" "$2" "$c")" -ge 1000 ] || return 1
  done
}
# Whether rectangle $3 is the same in screenshots $1 and $2.
same_rect() {
  [ "$(compare -metric AE "$out/$1.png" "$out/$2.png" -crop "$3" null: 2>&1 || true)" = 0 ]
}
# "X Y W H P": the box on the screen around what shows the colour bars in rectangle $2 ("WxH+X+Y")
# of screenshot $1, and P, the share of that box the bars cover, in percent; empty when none shows.
bars_box() {
  local masks=() c box
  for c in "${video_bars[@]}"; do
    masks+=(\( -clone 0 -fuzz 20% -fill black +opaque "$c" -fill white -opaque "$c" \))
  done
  convert "$out/$1.png" -crop "$2" +repage "${masks[@]}" -delete 0 -evaluate-sequence max \
    "$out/bars-mask.png"
  box=$(convert "$out/bars-mask.png" -format '%@' info: 2>/dev/null)
  local w=${box%%x*} rest=${box#*x}
  local h=${rest%%+*} pos=${rest#*+}
  local x=${pos%%+*} y=${pos#*+}
  local ax=${2#*+}
  local ay=${ax#*+}
  ax=${ax%%+*}
  [ "$w" -gt 1 ] && [ "$h" -gt 1 ] || return 0
  echo "$((ax + x)) $((ay + y)) $w $h" \
    "$(convert "$out/bars-mask.png" -crop "${w}x$h+$x+$y" +repage -format '%[fx:int(100*mean)]' info:)"
}

# Checks "$@" again and again until it succeeds or $1 fifths of a second have passed, as QTRY
# does; fails when it never succeeds. Each check reads the screen or the X server, which paces it.
poll() {
  local deadline=$((SECONDS + ($1 + 4) / 5))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
  done
}

# Starts openbox and waits until it runs; it is stopped when the script exits. xprop answers
# "not found" with success, so the check reads the property's value. An openbox that could not open
# the display (seen once just after the server came up) is started again, up to three times.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_window_manager() {
  local wm tries
  for tries in 1 2 3; do
    openbox >"$out/openbox.log" 2>&1 &
    wm=$!
    trap "kill $wm 2>/dev/null || true" EXIT
    wm_up_or_gone() { wm_running || ! kill -0 "$wm" 2>/dev/null; }
    poll 50 wm_up_or_gone || true
    wm_running && return 0
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
  done
  fail "no window manager: $(cat "$out/openbox.log" 2>/dev/null)"
}

# Waits for the program's main window, framed by the window manager (which may have started just
# before the window came up) and active; sets win and its geometry X Y W H.
wait_for_main_window() {
  win=$(find_window 'Plenx Vidorra')
  [ -n "$win" ] || fail "no main window"
  poll 100 framed "$win" ||
    fail "the window manager does not manage the main window: $(xprop -root _NET_SUPPORTING_WM_CHECK 2>&1)" \
      "$(cat "$out/openbox.log" 2>/dev/null)"
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  read -r X Y W H < <(window_geometry "$win")
  echo "main window at $X,$Y size ${W}x$H"
}

# A client started at once should find the server taking connections; should it not (a server of
# another test that took the same number and is going away), this says so plainly.
display_ready() { xdpyinfo >/dev/null 2>&1; }
if [ -n "${DISPLAY:-}" ]; then
  poll 50 display_ready || fail "the X server $DISPLAY takes no connections"
fi
