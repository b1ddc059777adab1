#!/usr/bin/env bash
# Long runs stay flat: the real program plays a playlist of many very short items, one movie
# window after another with real video surfaces, in an X server with a window manager. At the
# start of every item the program's resident memory, open files and threads are read from /proc;
# the figures compare the mean of the first 50 items (and of the 50 after them) with the mean of
# the last 50.
# Prints "name: value unit" lines like vidorra-bench; the per-item readings go to $out/soak.tsv.
# Usage: soak.sh <vidorra binary> [items (500)] [output folder (a new temporary one)]
# Extra arguments for the program (e.g. a heap profiler in front of it) come from SOAK_WRAPPER.
set -euo pipefail
if [ -z "${VIDORRA_SOAK_IN_X:-}" ]; then
  VIDORRA_SOAK_IN_X=1 exec xvfb-run -a -n 210 -s '-screen 0 1024x768x24' "$0" "$@"
fi
program=$(realpath "$1")
items=${2:-500}
out=${3:-$(mktemp -d)}
window=50
[ "$items" -gt $((3 * window)) ] || { echo "soak.sh: needs more than $((3 * window)) items" >&2; exit 2; }
mkdir -p "$out"
fixture="$(cd "$(dirname "$0")/.." && pwd)/tests/fixtures/blip.flv"

openbox >/dev/null 2>&1 &
wm=$!
pid=
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  kill "$wm" 2>/dev/null || true
}
trap cleanup EXIT
# xprop answers a missing property with success: the value tells that openbox runs.
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

list="$out/soak.fpl"
for _ in $(seq "$items"); do printf '%s\r\n' "$fixture"; done > "$list"

# mpv names its video output when it opens an item; its informational messages are all that is
# asked for, so the log stays small.
fifo="$out/log.fifo"
rm -f "$fifo"
mkfifo "$fifo"
QT_LOGGING_RULES='vidorra.mpv.info=true' ${SOAK_WRAPPER:-} "$program" "$list" /normal >"$fifo" 2>&1 &
pid=$!
# With a wrapper in front, the program is the wrapper's newest descendant with the binary's name.
target() {
  [ -z "${SOAK_WRAPPER:-}" ] && { echo "$pid"; return; }
  pgrep -n -f "^$program " || echo "$pid"
}

started=$(date +%s)
n=0
: > "$out/soak.tsv"
while IFS= read -r line; do
  echo "$line" >> "$out/program.log"
  case "$line" in
    *"[cplayer] VO: "*) ;;
    *) continue ;;
  esac
  n=$((n + 1))
  p=$(target)
  rss=$(awk '/^VmRSS:/{print $2}' "/proc/$p/status" 2>/dev/null || echo 0)
  fds=$(ls "/proc/$p/fd" 2>/dev/null | wc -l)
  threads=$(ls "/proc/$p/task" 2>/dev/null | wc -l)
  printf '%d\t%s\t%s\t%s\n' "$n" "$rss" "$fds" "$threads" >> "$out/soak.tsv"
  [ "$n" -lt "$items" ] || break
done < "$fifo"
seconds=$(($(date +%s) - started))
[ "$n" -eq "$items" ] || { echo "soak.sh: only $n of $items items played (see $out/program.log)" >&2; exit 1; }

awk -v items="$items" -v w="$window" -v seconds="$seconds" '
  $1 <= w             { r0 += $2; f0 += $3; t0 += $4 }
  $1 > w && $1 <= 2*w { r0w += $2 }
  $1 > items - w      { r1 += $2; f1 += $3; t1 += $4 }
  END {
    printf "soak_items: %d items\n", items
    printf "soak_seconds: %d s\n", seconds
    printf "soak_rss_first_kb: %.0f KB\n", r0 / w
    printf "soak_rss_last_kb: %.0f KB\n", r1 / w
    printf "soak_rss_growth_kb_per_item: %.1f KB\n", (r1 - r0) / w / (items - w)
    # The same from the 50 items after the first 50, once start-up (fonts, shaders, the first
    # OpenGL surface) is behind: what a long run keeps adding.
    printf "soak_rss_growth_after_warmup_kb_per_item: %.1f KB\n", (r1 - r0w) / w / (items - 2 * w)
    printf "soak_fd_growth: %.1f fds\n", (f1 - f0) / w
    printf "soak_thread_growth: %.1f threads\n", (t1 - t0) / w
  }' "$out/soak.tsv"
echo "soak_readings: $out/soak.tsv"
