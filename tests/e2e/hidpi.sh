#!/usr/bin/env bash
# The real program on a screen of twice the density (QT_SCALE_FACTOR=2) under a real X server and
# window manager, on a playlist whose first item plays. The same steps run first at the normal
# scale; at twice the scale every measure must be twice as large: the main window, the video's
# picture (which must fill the movie window as before, not a corner of it), the playlist's rows
# and the place of the current row's purple. Edges must stay sharp: pixel columns of the rows and
# the scroll bar's skin away from any text are the normal ones with each pixel doubled, no colour
# blended in and nothing shifted by a pixel.
# Usage: hidpi.sh <vidorra binary> <folder with long.flv flv1_silent.flv short.flv> <output folder>
set -euo pipefail
if [ -z "${VIDORRA_E2E_IN_X:-}" ]; then
  # Room for the window at twice its size, with the window manager's frame.
  VIDORRA_E2E_IN_X=1 exec xvfb-run -a -n 170 -s '-screen 0 1280x1024x24' "$0" "$@"
fi
[ -z "${VIDORRA_E2E_TRACE:-}" ] || set -x
program=$1 fixtures=$2 out=$3
mkdir -p "$out"
rm -f "$out"/*.png

source "$(dirname "$0")/x11.sh"

start_window_manager

list="$out/list.fpl"
printf '%s\r\n' "$fixtures/long.flv" "$fixtures/flv1_silent.flv" "$fixtures/short.flv" > "$list"

# The scroll bar's arrow, as the default skin draws it.
arrow_colour='srgb(60,60,60)'
# "X Y W H" of the pixels of exactly colour $3 in rectangle $2 of screenshot $1; empty when none.
colour_box() {
  local box
  box=$(convert "$out/$1.png" -crop "$2" +repage -fill black +opaque "$3" -fill white -opaque "$3" \
    -format '%@' info: 2>/dev/null)
  local w=${box%%x*} rest=${box#*x}
  local h=${rest%%+*} pos=${rest#*+}
  local ax=${2#*+}
  local ay=${ax#*+}
  ax=${ax%%+*}
  [ "$w" -gt 1 ] && [ "$h" -gt 1 ] || return 0
  echo "$((ax + ${pos%%+*})) $((ay + ${pos#*+})) $w $h"
}
# Rectangle $1 ("WxH+X+Y") of screenshot $2 saved as $3, scaled by $4 without blending pixels.
crop_to() { convert "$out/$2.png" -crop "$1" +repage -scale "$4" "$out/$3.png"; }

# Runs the steps at scale $1 and sets, in window coordinates (from the top left of its inside):
#   size     the window's inside, "W H"
#   video    the box the colour bars fill, "X Y W H", and the share they fill, in percent
#   row1     the top of the current row's purple (row 1); pitch: from row 1's top to row 2's
#   arrow    the box of the scroll bar's up arrow, "X Y W H"
# and leaves crops in $out: strip-$1 (rows, away from the text) and skin-$1 (the arrow's button).
measure() {
  local s=$1 name=scale$1
  QT_SCALE_FACTOR=$s "$program" "$list" /normal >"$out/$name.log" 2>&1 &
  pid=$!
  wait_for_main_window
  size="$W $H"

  # The first item plays in its movie window; the playlist pane is hidden.
  local bars=""
  playing() { shot "$name-video"; bars=$(bars_box "$name-video" "${W}x$H+$X+$Y"); [ -n "$bars" ]; }
  poll 100 playing || fail "scale $s: no video on screen"
  # The box settles once the movie window has its place: twice the same in a row. The share the
  # bars fill changes with every frame, as the stripe and the overlays move.
  local before=""
  settled() { [ "${bars% *}" = "$before" ] || { before=${bars% *}; playing; false; }; }
  poll 50 settled || fail "scale $s: the video does not keep still: $bars"
  read -r bx by bw bh share <<<"$bars"
  video="$((bx - X)) $((by - Y)) $bw $bh $share"

  # View > Playlist: row 1 is current, in purple, near the top of the pane at the left.
  xdotool key --clearmodifiers ctrl+y
  local top=""
  pane_shown() {
    shot "$name-playlist"
    top=$(first_selected_y "$name-playlist" $((X + 60 * s)) "$Y" $((Y + 80 * s)))
    [ -n "$top" ]
  }
  poll 50 pane_shown || fail "scale $s: no current row in the playlist"
  row1=$((top - Y))
  # The purple's height is the label's height and one more (T + 1); rows are T + 2 apart.
  local below
  below=$(first_unselected_y "$name-playlist" $((X + 60 * s)) "$top" $((top + 60 * s)))
  local guess=$((below - top + s))

  # A column strip of the rows past the titles' ends and before the time column (8 logical pixels
  # wide, from the pane's frame above row 1 to the end of row 3), and the arrow's button with a
  # margin. The menu bar above the frame is left out: the style draws its edge one device pixel
  # thin at any scale, as a hairline.
  crop_to "$((8 * s))x$((3 * guess + 3 * s))+$((X + 70 * s))+$((top - 2 * s))" "$name-playlist" "strip-$s" 100%
  # Looked for beside row 1 only: the antialiased dark text of the rows below has that grey too.
  local a
  a=$(colour_box "$name-playlist" "$((150 * s))x$((guess - s))+$X+$top" "$arrow_colour")
  [ -n "$a" ] || fail "scale $s: no scroll bar arrow at the top of the pane"
  read -r ax ay aw ah <<<"$a"
  arrow="$((ax - X)) $((ay - Y)) $aw $ah"
  crop_to "$((aw + 8 * s))x$((ah + 8 * s))+$((ax - 4 * s))+$((ay - 4 * s))" "$name-playlist" "skin-$s" 100%

  # A click in the middle of row 2 makes it the current row: its purple starts one pitch lower.
  xdotool mousemove $((X + 60 * s)) $((top + guess + guess / 2)) click 1
  local second=""
  row2_current() {
    shot "$name-row2"
    second=$(first_selected_y "$name-row2" $((X + 60 * s)) $((top + 2)) $((top + 3 * guess)))
    [ -n "$second" ]
  }
  poll 50 row2_current || fail "scale $s: row 2 did not become the current row"
  pitch=$((second - top))

  xdotool key --clearmodifiers ctrl+q
  wait_for_exit "$pid" 100 || exit 1
  echo "scale $s: window $size, video box $video%, row 1 at $row1, pitch $pitch, arrow at $arrow"
}
# The first y from $3 to $4 at which column $2 of screenshot $1 stops showing the current row's
# purple. The column is read whole before it is searched: a reader that stopped early would cut
# the pipe from convert.
first_unselected_y() {
  local column at rgb y
  column=$(convert "$out/$1.png" -crop "1x$(($4 - $3 + 1))+$2+$3" +repage -depth 8 txt:-)
  while IFS=' ' read -r at rgb _; do
    [[ "$at" == \#* ]] && continue
    rgb=${rgb#(}; rgb=${rgb%)}
    if ! is_selected "$rgb"; then y=${at#*,}; echo $(($3 + ${y%:})); return; fi
  done <<<"$column"
}

measure 1
IFS='|' read -r size1 video1 row1_1 pitch1 arrow1 <<<"$size|$video|$row1|$pitch|$arrow"
measure 2
IFS='|' read -r size2 video2 row1_2 pitch2 arrow2 <<<"$size|$video|$row1|$pitch|$arrow"

twice() { local v out=""; for v in $1; do out="$out $((2 * v))"; done; echo "${out# }"; }
# Equal within $3 device pixels, number by number.
near() {
  local a=($1) b=($2) i
  for i in "${!a[@]}"; do
    [ $((a[i] - b[i])) -le "$3" ] && [ $((b[i] - a[i])) -le "$3" ] || return 1
  done
}

[ "$size2" = "$(twice "$size1")" ] || fail "the window is $size2 at scale 2, not twice $size1"
[ "$pitch1" -gt 0 ] && [ "$pitch2" = $((2 * pitch1)) ] || fail "rows are $pitch2 apart at scale 2, not twice $pitch1"
[ "$row1_2" = $((2 * row1_1)) ] || fail "row 1's purple starts at $row1_2 at scale 2, not twice $row1_1"
[ "$arrow2" = "$(twice "$arrow1")" ] || fail "the scroll bar's arrow is at $arrow2 at scale 2, not twice $arrow1"
# The picture is scaled by mpv for the window: a pixel either way is rounding. The bars fill most
# of their box at either scale; the overlays and the moving stripe take the rest.
read -r v1x v1y v1w v1h share1 <<<"$video1"
read -r v2x v2y v2w v2h share2 <<<"$video2"
near "$v2x $v2y $v2w $v2h" "$(twice "$v1x $v1y $v1w $v1h")" 2 ||
  fail "the video fills $v2x,$v2y ${v2w}x$v2h at scale 2, not twice $v1x,$v1y ${v1w}x$v1h"
[ "$share1" -ge 60 ] && [ "$share2" -ge 60 ] || fail "the bars fill $share1% and $share2% of the video"

# Sharp edges: at twice the scale the rows' shapes and the skin are the normal ones with every
# pixel doubled (scaled without blending, which adds no colour).
crop_to 100% strip-1 strip-1x2 200%
crop_to 100% skin-1 skin-1x2 200%
for part in strip skin; do
  diff=$(compare -metric AE "$out/$part-1x2.png" "$out/$part-2.png" null: 2>&1 || true)
  echo "$part: $(colours "$part-1" 100%) colours at scale 1, $(colours "$part-2" 100%) at scale 2," \
    "$diff pixels differ from the doubled one"
  [ "$diff" = 0 ] || fail "the $part at scale 2 is not the normal one doubled; see $out/$part-*.png"
done
echo "all checks passed; screenshots in $out"
