#!/usr/bin/env bash
# The desktop's media controls drive the real program over a private session bus, as a panel
# applet or the media keys would: playerctl reads its state and the current video's details, and
# pauses, resumes, skips forwards and back, stops and starts the list again; the program then quits
# when asked on the bus.
# Usage: mpris.sh <vidorra binary> <folder with long.flv> <output folder>
set -euo pipefail
if [ -z "${VIDORRA_E2E_ON_BUS:-}" ]; then
  VIDORRA_E2E_ON_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
if [ -z "${VIDORRA_E2E_IN_X:-}" ]; then
  VIDORRA_E2E_IN_X=1 exec xvfb-run -a -n 180 -s '-screen 0 1024x768x24' "$0" "$@"
fi
[ -z "${VIDORRA_E2E_TRACE:-}" ] || set -x
program=$1 fixtures=$(cd "$2" && pwd) out=$3
mkdir -p "$out"
source "$(dirname "$0")/x11.sh"

# Two items with titles of their own; each plays long enough not to end during the test.
ln -sf "$fixtures/long.flv" "$out/first.flv"
ln -sf "$fixtures/long.flv" "$out/second.flv"
list="$out/mpris.fpl"
printf '%s\r\n' "$out/first.flv" "$out/second.flv" > "$list"
"$program" "$list" /normal >"$out/mpris.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

ctl() { playerctl --player=vidorra "$@" 2>/dev/null; }
# Whether `playerctl $1...` prints exactly the last argument; each answer seen is shown once.
answers() {
  local want=${*: -1} got
  got=$(ctl "${@:1:$#-1}") || return 1
  [ "$got" = "$want" ] || return 1
  echo "playerctl ${*:1:$#-1}: $got"
}
expect() { poll 50 answers "$@" || fail "playerctl ${*:1:$#-1} answered '$(ctl "${@:1:$#-1}")', not '${*: -1}'"; }

expect status Playing
expect metadata xesam:title first
expect metadata xesam:url "file://$out/first.flv"
# The length is known once the file is open: 30 s, in microseconds.
expect metadata mpris:length 30000000
first_track=$(ctl metadata mpris:trackid)
[ -n "$first_track" ] || fail "no track id"
echo "track id: $first_track"

ctl pause
expect status Paused
ctl play
expect status Playing
ctl play-pause
expect status Paused
ctl play-pause
expect status Playing

# The time played counts on while it plays.
position_past() { awk -v p="$(ctl position)" -v min="$1" 'BEGIN { exit !(p > min) }'; }
poll 50 position_past 0.5 || fail "the position does not advance: $(ctl position)"
echo "playerctl position: $(ctl position)"

ctl volume 0.4
expect volume 0.400000

ctl next
expect metadata xesam:title second
expect status Playing
[ "$(ctl metadata mpris:trackid)" != "$first_track" ] || fail "the next video kept the track id"
ctl previous
expect metadata xesam:title first
expect status Playing

ctl stop
expect status Stopped
# Play with nothing open plays the list's current row again.
ctl play
expect status Playing
expect metadata xesam:title first

dbus-send --session --type=method_call --dest=org.mpris.MediaPlayer2.vidorra /org/mpris/MediaPlayer2 \
  org.mpris.MediaPlayer2.Quit
wait_for_exit "$pid" 100 || { cat "$out/mpris.log"; exit 1; }
trap - EXIT
echo "PASSED"
