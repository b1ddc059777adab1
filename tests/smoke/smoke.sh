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
  VIDORRA_SMOKE_IN_X=1 exec xvfb-run -a -s "$server" "$0" "$@"
fi
program=$1 video=$2 out=$3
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
  for _ in $(seq 50); do
    xdotool search --name '^Plenx Vidorra$' >/dev/null 2>&1 && break
    sleep 0.1
  done
  # Screenshots until the video shows, for at most a few seconds on a busy machine.
  for _ in $(seq 20); do
    sleep 0.4
    import -window root "$shot"
    [ "$(colours_in "$shot")" -ge 300 ] && break
  done
  main=$(xdotool search --name '^Plenx Vidorra$' | head -n 1)
  xdotool windowfocus --sync "$main" key --clearmodifiers ctrl+q || true
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "the program did not end on Ctrl+Q"; kill -9 "$pid"; exit 1
  fi
  wait "$pid" || { echo "the program ended with an error"; cat "$out/vidorra.log"; exit 1; }
}
run_program

colours=$(colours_in "$shot")
echo "colours in the main window: $colours"
if [ "$colours" -lt 300 ]; then
  echo "no video found in $shot"; exit 1
fi
