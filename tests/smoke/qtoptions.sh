#!/usr/bin/env bash
# Starts the real program with arguments that Qt would take for its own options. They are the
# user's names like any other: the program must come up (no abort on an unknown platform or
# display) and report the first of them as an invalid argument, the way it does any unknown name.
# Usage: qtoptions.sh <vidorra binary> <output folder>
set -euo pipefail
if [ -z "${VIDORRA_SMOKE_IN_X:-}" ]; then
  # From its own server number up, so that it does not race the other smoke tests for a free one.
  VIDORRA_SMOKE_IN_X=1 exec xvfb-run -a -n 160 -s '-screen 0 1024x768x24' "$0" "$@"
fi
program=$1 out=$2
source "$(dirname "$0")/../e2e/x11.sh"
mkdir -p "$out"

"$program" -platform nowhere -display :99 -reverse >"$out/vidorra.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
# The main window and the message about "-platform" both carry the program's title.
two_windows() {
  kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$out/vidorra.log")"
  [ "$(xdotool search --onlyvisible --name '^Plenx Vidorra$' 2>/dev/null | wc -l)" -ge 2 ]
}
poll 100 two_windows || fail "no main window and message"
shot message
echo "the program took Qt's option names as its own arguments"
