#!/usr/bin/env bash
# A user opens an Internet address whose stream stalls, then quits: the program must end at once,
# not when the network gives up. Drives the real program in a real X server.
# Usage: quit_stalled.sh <vidorra binary> <stall server binary> <output folder>
set -euo pipefail
if [ -z "${VIDORRA_E2E_IN_X:-}" ]; then
  VIDORRA_E2E_IN_X=1 exec xvfb-run -a -n 190 -s '-screen 0 1024x768x24' "$0" "$@"
fi
program=$1 stallserver=$2 out=$3
mkdir -p "$out"
source "$(dirname "$0")/x11.sh"
fail() { echo "FAILED: $*"; exit 1; }

coproc SERVER { exec "$stallserver"; }
trap 'kill $SERVER_PID 2>/dev/null || true' EXIT
read -r url <&"${SERVER[0]}"
echo "stalling stream at $url"

"$program" >"$out/vidorra.log" 2>&1 &
pid=$!
win=$(find_window 'Plenx Vidorra')
[ -n "$win" ] || fail "no main window"

# File > Open Url..., by the keyboard as a user without a mouse would. The menu is a window of
# its own: Down and Return go to it once it is on the screen.
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
before=$(windows)
xdotool windowfocus --sync "$win" key --clearmodifiers alt+f
menu_open() { [ "$(windows)" -gt "$before" ]; }
poll 25 menu_open || fail "the File menu did not open"
xdotool key Down Return
[ -n "$(find_window 'Open flash video from Internet' 30)" ] || fail "no address dialog"
# The box starts at "http://" with the text selected: typing replaces it.
xdotool type --delay 5 "$url"
xdotool key Return
read -r -t 10 line <&"${SERVER[0]}" || fail "the program never asked for the stream"
[ "$line" = connection ] || fail "unexpected server output: $line"
# The answer's few bytes are out: the player now waits for bytes that never come.
read -r -t 10 line <&"${SERVER[0]}" || fail "the server never answered"
[ "$line" = answered ] || fail "unexpected server output: $line"
import -window root "$out/stalled.png"

xdotool windowfocus --sync "$win" key --clearmodifiers ctrl+q
start=$(date +%s%N)
wait_for_exit "$pid" 100 any-status || exit 1
ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "ended ${ms} ms after Ctrl+Q (the network timeout is 15 s)"
[ "$ms" -lt 8000 ] || fail "quitting waited for the stalled stream"
