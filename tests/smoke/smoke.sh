#!/usr/bin/env bash
# Starts the real program in a real X server with a video on its command line, takes a screenshot
# while it plays, checks that the movie window shows moving colour, then quits it with Ctrl+Q.
# Usage: smoke.sh <vidorra binary> <video> <output folder> [no-opengl]
# With "no-opengl" the X server offers no OpenGL at all, and the video must still show.
set -euo pipefail
if [ -z "${VIDORRA_SMOKE_IN_X:-}" ]; then
  server='-screen 0 1024x768x24'
  if [ "${4:-}" = no-opengl ]; then
    # Neither GLX in the server nor Qt's EGL route to it: no OpenGL context can be made.
    server="$server -extension GLX"
    export QT_XCB_GL_INTEGRATION=none
  fi
  # Runs itself again inside a new X server of its own.
  VIDORRA_SMOKE_IN_X=1 exec xvfb-run -a -n "${VIDORRA_SERVER_NUM:-99}" -s "$server" "$0" "$@"
fi
program=$1 video=$2 out=$3
source "$(dirname "$0")/../e2e/x11.sh"
mkdir -p "$out"
shot="$out/smoke.png"
rm -f "$shot"

# The main window sits at the top left of a server without a window manager: its document area is
# white and grey, so hundreds of colours there can only come from the video.
colours_in() {
  convert "$1" -crop 420x340+0+0 +repage -format %k info:
}

run_program() {
  "$program" "$video" >"$out/vidorra.log" 2>&1 &
  pid=$!
  # The window appears, the player starts; about a second into the video.
  main=$(find_window 'Plenx Vidorra')
  [ -n "$main" ] || { echo "no main window"; exit 1; }
  # Screenshots until the video shows, for at most several seconds on a busy machine.
  video_shown() { import -window root "$shot"; [ "$(colours_in "$shot")" -ge 300 ]; }
  poll 50 video_shown || true
  xdotool windowfocus --sync "$main" key --clearmodifiers ctrl+q || true
  wait_for_exit "$pid" 50 || { cat "$out/vidorra.log"; exit 1; }
}
run_program

colours=$(colours_in "$shot")
echo "colours in the main window: $colours"
if [ "$colours" -lt 300 ]; then
  echo "no video found in $shot"; exit 1
fi
