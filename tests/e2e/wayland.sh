#!/usr/bin/env bash
# Runs the real program as a Wayland client of weston, with no X server in its way, and checks that
# its movie window plays the video; the log tells which video surface shows it. Then, in a weston
# that shows its desktop in a window of an X server and so takes that server's keys, as a user's
# keyboard: full screen and Escape, which must bring back the whole window, and a dialog opened
# from the menu. The keys reach the program through the compositor, as Wayland input.
# Usage: wayland.sh <vidorra binary> <folder with long.flv> <output folder>
# Exits 77 (skipped) only when weston cannot start at all.
set -euo pipefail
if [ -z "${VIDORRA_E2E_IN_X:-}" ]; then
  VIDORRA_E2E_IN_X=1 exec xvfb-run -a -n 200 -s '-screen 0 1024x768x24' "$0" "$@"
fi
[ -z "${VIDORRA_E2E_TRACE:-}" ] || set -x
program=$1 fixtures=$2 out=$3
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/*.out

source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/weston.sh"

# A runtime folder of our own: the sockets of these compositors meet nobody else's.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
pid=""
cleanup() {
  local p
  for p in $pid ${weston_pids:-}; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null || true; done
  rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT
write_weston_config
x_display=$DISPLAY

# Starts the program on the Wayland display in use with the arguments after $1, its log going to
# $1; sets pid. Without DISPLAY, Qt could not fall back to the X server by mistake. The player's
# own messages are on, so that the log names the video output and the OpenGL renderer, if any.
run_program() {
  local log=$1
  shift
  env -u DISPLAY QT_QPA_PLATFORM=wayland QT_LOGGING_RULES='vidorra.mpv=true' "$program" "$@" \
    >"$out/$log" 2>&1 &
  pid=$!
}

# Waits for the main window of the program and for its video, playing: the colour bars on screen,
# then a picture that changes. Sets box (the window's "X1 Y1 X2 Y2") and rect ("WxH+X+Y"); the
# screenshots are $1-video and $1-later.
wait_for_video() {
  local name=$1
  box=""
  window_up() { box=$(toplevel_box 'Plenx Vidorra' "$pid"); [ -n "$box" ]; }
  # Ours by its process id: a Wayland client, since the program has no X server to go to.
  poll 150 window_up || fail "no main window of process $pid on the Wayland desktop"
  bars() { wshot "$name-video"; box=$(toplevel_box 'Plenx Vidorra' "$pid"); bars_shown "$name-video" "$(box_rect $box)"; }
  poll 150 bars || fail "the video's colour bars did not show in the window at $box"
  rect=$(box_rect $box)
  moving() { wshot "$name-later"; ! same_rect "$name-video" "$name-later" "$rect"; }
  poll 50 moving || fail "the video does not move"
  echo "$name: main window at $box, video playing"
}

# What drew the video, from what mpv told the log $1.
report_surface() {
  local log="$out/$1"
  grep -q '\[cplayer\] VO: \[libmpv\]' "$log" || fail "mpv did not draw through the render API; see $log"
  if grep -q 'GL_RENDERER=' "$log"; then
    echo "video surface: OpenGL through EGL, $(grep -m 1 -o "GL_RENDERER='[^']*'" "$log")"
  else
    echo "video surface: Software (drawn in memory)"
  fi
}

# 1. A headless weston: no X server anywhere.
unset DISPLAY
export WAYLAND_DISPLAY=vidorra-headless
# The headless backend draws nothing unless given a renderer; pixman's is the one without a GPU.
if ! start_weston "$WAYLAND_DISPLAY" --backend=headless-backend.so --use-pixman --width=1024 --height=768; then
  echo "SKIPPED: weston could not start:"
  tail -n 20 "$out/weston-$WAYLAND_DISPLAY.out" "$out/weston-$WAYLAND_DISPLAY.log" 2>/dev/null || true
  exit 77
fi
wait_for_desktop
run_program headless.log "$fixtures/long.flv"
wait_for_video headless
report_surface headless.log
# No input reaches a headless compositor, so nothing can ask the program to quit but a signal.
kill "$pid"
wait "$pid" || true
pid=""

# 2. weston in a window of the X server: its keys go to the Wayland client that has the focus.
export DISPLAY=$x_display
export WAYLAND_DISPLAY=vidorra-x11
start_weston "$WAYLAND_DISPLAY" --backend=x11-backend.so --use-pixman --width=1024 --height=768 ||
  fail "weston did not start in the X server; see $out/weston-$WAYLAND_DISPLAY.log"
wait_for_desktop
# weston names its window only in UTF-8, which xdotool's search by name does not read.
compositor=$(xdotool search --onlyvisible --class '^Weston Compositor$' | head -n 1)
[ -n "$compositor" ] || fail "no window of weston in the X server"
xdotool windowfocus --sync "$compositor"
run_program keys.log "$fixtures/long.flv"
wait_for_video keys
normal_box=$box
# The document area is white around the movie window; a repaint that went missing shows black.
white=$(pixels_like keys-video "$rect" white 2%)
echo "white pixels in the window: $white"

# Ctrl+F: full screen, without title bar and menus: the document area's white at the very top.
xdotool key --clearmodifiers ctrl+f
full_screen() { [ "$(toplevel_box 'Plenx Vidorra' "$pid")" = "0 0 1024 768" ]; }
poll 50 full_screen || fail "Ctrl+F did not go full screen: $(toplevel_box 'Plenx Vidorra' "$pid")"
no_menus() { wshot keys-fullscreen; [ "$(pixel keys-fullscreen 1000 4)" = 255,255,255 ]; }
poll 50 no_menus || fail "the menus still show in full screen"

# Escape: the window where it was, with its title bar, painted whole again.
xdotool key Escape
back() { [ "$(toplevel_box 'Plenx Vidorra' "$pid")" = "$normal_box" ]; }
poll 50 back || fail "Escape did not bring the window back: $(toplevel_box 'Plenx Vidorra' "$pid")"
repainted() { wshot keys-back; [ "$(pixels_like keys-back "$rect" white 2%)" -ge $((white * 9 / 10)) ]; }
poll 50 repainted ||
  fail "the window is not painted again after full screen: $(pixels_like keys-back "$rect" white 2%) white pixels"
bars_shown keys-back "$rect" || fail "no video after full screen"

# File > Open flash video from Internet: a dialog of its own, which Escape closes.
xdotool key --clearmodifiers alt+f
poll 50 popup_shown || fail "Alt+F did not open the File menu"
xdotool key Down Return
dialog_up() { [ -n "$(toplevel_box 'Open flash video from Internet' "$pid")" ]; }
poll 50 dialog_up || fail "no dialog titled 'Open flash video from Internet'"
wshot keys-dialog
xdotool key Escape
dialog_gone() { [ -z "$(toplevel_box 'Open flash video from Internet' "$pid")" ]; }
poll 50 dialog_gone || fail "Escape did not close the dialog"
# The main window takes the keys again once the compositor has given it the focus back: its title
# reads as it did when it had the focus at the start (dark, where a window without it has grey).
read -r x1 y1 x2 _ <<<"$normal_box"
title="$((x2 - x1 - 120))x20+$((x1 + 40))+$((y1 + 5))"
active_again() { wshot keys-refocused; same_rect keys-video keys-refocused "$title"; }
poll 50 active_again || fail "the main window did not get the focus back from the dialog"

xdotool key --clearmodifiers ctrl+q
wait_for_exit "$pid" 100 || fail "Ctrl+Q did not end the program; see $out/keys.log"
pid=""
echo "all steps passed; screenshots in $out"
