#!/usr/bin/env bash
# Our program next to Debian's mpv on the same files, in the same X server (1024x768, 24 bits,
# openbox), one run of each in turn (ours, mpv, ours, mpv, ...), everything read from outside the
# two programs so that both are measured the same way:
# - item period: a playlist of 20 copies of a half-second file played in order; the moment each
#   copy is opened is read from /proc/PID/fd (fdwatch), the period is (last - first) / 19;
# - play CPU: a 320x240, 25 fps file; from one second after its first frame, the processor time of
#   the player and of the X server over ten seconds, in percent of one core;
# - first frame: from starting the process to the file's first frame (one flat colour) on screen
#   (firstframe, which reads the screen through shared memory);
# - resident memory of an idle window, and while the 320x240 file plays.
# mpv gets no user configuration, the same software OpenGL rendering, and a window of the size
# and place at which our program shows the video. Neither file has sound, so neither player
# opens an audio output.
# Prints "name: value unit" lines, the median of the runs, and the ratios ours / mpv; each
# reading goes to $out/versus.tsv (with the X server's part of the CPU figures), where the videos
# showed to $out/placement.tsv, what the players print to $out/*.log.
# Usage: versus-mpv.sh <vidorra binary> [runs (3)] [output folder (a new temporary one)]
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: versus-mpv.sh <vidorra binary> [runs (3)] [output folder]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "$1")
runs=${2:-3}
out=$(realpath "${3:-$(mktemp -d)}")
[ "$runs" -ge 1 ] || { echo "versus-mpv.sh: needs at least one run" >&2; exit 2; }
mkdir -p "$out"
"$here/scripts/setup" mpv
CMAKE_BUILD_PARALLEL_LEVEL=2 "$here/scripts/build" fdwatch firstframe >/dev/null
fdwatch=$here/build/bench/fdwatch
firstframe=$here/build/bench/firstframe
fixtures=$here/tests/fixtures
# The first half second of play320.flv is this flat orange.
colour=F07818
items=20
# Both players draw in our X server alone, with nothing of the desktop around them (no session bus
# for one to register on and not the other).
unset WAYLAND_DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$out/runtime
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
fi

xserver='' wm='' pid=''
# Each one is also waited for, so that none is left behind unreaped.
cleanup() {
  for p in $pid $wm $xserver; do stop "$p"; done
}
trap cleanup EXIT
trap 'exit 130' INT TERM
fail() { echo "versus-mpv.sh: $*" >&2; exit 1; }
# Checks "$@" every twentieth of a second until it succeeds or $1 seconds have passed.
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
gone() { ! kill -0 "$1" 2>/dev/null; }
# Ends process $1, forcibly when it does not end within ten seconds.
stop() {
  kill "$1" 2>/dev/null || true
  poll 10 gone "$1" || kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  pid=
}
rss_kb() { awk '/^VmRSS:/{print $2}' "/proc/$1/status"; }
# User plus system time of process $1, in clock ticks (the command name in the second field may
# hold spaces, so the fields are counted after it).
ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
now_ns() { date +%s%N; }

# The X server picks a free display itself and names it once it accepts clients.
: > "$out/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
xserver=$!
poll 30 test -s "$out/display" || fail "the X server did not start (see $out/xvfb.log)"
DISPLAY=:$(cat "$out/display")
export DISPLAY
openbox >/dev/null 2>&1 &
wm=$!
# xprop answers a missing property with success: the value tells that openbox runs.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
poll 30 wm_running || fail "no window manager"
# The pointer stays in a corner, away from both players' on-screen controls.
xdotool mousemove 1023 767

mkdir -p "$out/items"
list=$out/items.fpl
: > "$list"
for i in $(seq -w "$items"); do
  cp "$fixtures/short.flv" "$out/items/item$i.flv"
  printf '%s\r\n' "$out/items/item$i.flv" >> "$list"
done

ours=("$program")
# Our program gives its libmpv no terminal; mpv's own would otherwise print a status line for
# every frame, which costs it time that ours does not spend.
mpv=(mpv --no-config --no-terminal --vo=gpu --gpu-sw=yes)

# The measures below run the player in this shell, not in a subshell, so that the clean-up knows
# it; each leaves its reading in `value`.

# Milliseconds from starting "$@" to the orange first frame within region $1; box is set to where
# it showed.
first_frame() {
  local region=$1 ms x y w h
  shift
  read -r ms x y w h < <("$firstframe" "$colour" "$region" "$@" </dev/null 2>>"$out/$name.log") ||
    fail "$name showed no first frame (see $out/$name.log)"
  box="$x $y $w $h" value=$ms
}

# One untimed start of each, which also finds where the video shows: mpv gets a window of that
# size at that place, and later runs read only the part of the screen that both cover.
name='ours-warmup'
first_frame screen "${ours[@]}" "$fixtures/play320.flv"
read -r ox oy ow oh <<<"$box"
mpv+=("--geometry=${ow}x$oh+$ox+$oy")
name='mpv-warmup'
first_frame screen "${mpv[@]}" "$fixtures/play320.flv"
read -r mx my mw mh <<<"$box"
left=$((ox > mx ? ox : mx)) top=$((oy > my ? oy : my))
right=$((ox + ow < mx + mw ? ox + ow : mx + mw)) bottom=$((oy + oh < my + mh ? oy + oh : my + mh))
if [ $((right - left)) -le 64 ] || [ $((bottom - top)) -le 64 ]; then
  fail "the two videos hardly overlap: ours at ${ow}x$oh+$ox+$oy, mpv at ${mw}x$mh+$mx+$my"
fi
region="$((right - left - 16))x$((bottom - top - 16))+$((left + 8))+$((top + 8))"
printf 'ours\t%sx%s+%s+%s\nmpv\t%sx%s+%s+%s\nwatched\t%s\n' \
  "$ow" "$oh" "$ox" "$oy" "$mw" "$mh" "$mx" "$my" "$region" > "$out/placement.tsv"

# Milliseconds between the first and the last item being opened, per item.
item_period() {
  "$@" </dev/null >>"$out/$name.log" 2>&1 &
  pid=$!
  "$fdwatch" "$pid" "$out/items" "$items" > "$out/$name.opened" 2>>"$out/$name.log" ||
    fail "$name did not open all $items items (see $out/$name.log)"
  stop "$pid"
  value=$(awk 'NR == 1 {first = $1} END {printf "%.1f", ($1 - first) / (NR - 1)}' "$out/$name.opened")
}

# Percent of one core taken by the player and the X server while play320.flv plays; xvalue is
# set to the X server's part, rss to the player's resident memory then, in KB.
play_cpu() {
  "$@" "$fixtures/play320.flv" </dev/null >>"$out/$name.log" 2>&1 &
  pid=$!
  "$firstframe" "$colour" "$region" >/dev/null 2>>"$out/$name.log" || fail "$name showed no video"
  # These are measuring windows, not waits for an event: the first second of playing is left out,
  # then ten seconds are measured.
  sleep 1
  local p0 x0 n0 p1 x1 n1
  p0=$(ticks "$pid") x0=$(ticks "$xserver") n0=$(now_ns)
  sleep 10
  p1=$(ticks "$pid") x1=$(ticks "$xserver") n1=$(now_ns)
  kill -0 "$pid" 2>/dev/null || fail "$name stopped playing before the measure ended"
  rss=$(rss_kb "$pid")
  stop "$pid"
  value=$(percent $((p1 - p0 + x1 - x0)) $((n1 - n0)))
  xvalue=$(percent $((x1 - x0)) $((n1 - n0)))
}
# $1 clock ticks in $2 nanoseconds, in percent of one core.
percent() { awk -v t="$1" -v hz="$(getconf CLK_TCK)" -v ns="$2" 'BEGIN {printf "%.1f", 100 * t / hz / (ns / 1e9)}'; }

# Resident memory in KB of a player that shows its window and nothing to play, once the window is
# mapped and the memory has stayed the same for a second (or after thirty seconds at most).
has_window() { xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; }
idle_rss() {
  "$@" </dev/null >>"$out/$name.log" 2>&1 &
  pid=$!
  poll 60 has_window "$pid" || fail "$name showed no window"
  local last=0 same=0 now deadline=$((SECONDS + 30))
  while [ "$same" -lt 10 ] && [ "$SECONDS" -lt "$deadline" ]; do
    now=$(rss_kb "$pid")
    if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0 last=$now; fi
    sleep 0.1
  done
  stop "$pid"
  value=$last
}

mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
# Sets cmd to player $1's command line, prefix to its figures' prefix, and name for its log.
as() {
  if [ "$1" = ours ]; then cmd=("${ours[@]}") prefix=; else cmd=("${mpv[@]}") prefix=mpv_; fi
  name=$1-$2-$run
}
record() { printf '%s\t%s%s\t%s\n' "$run" "$prefix" "$1" "$2" >> "$out/versus.tsv"; }
: > "$out/versus.tsv"
for run in $(seq "$runs"); do
  for who in ours mpv; do
    as "$who" period
    if [ "$who" = ours ]; then item_period "${cmd[@]}" "$list" /normal; else item_period "${cmd[@]}" "$out"/items/*.flv; fi
    record item_period_ms "$value"
  done
  for who in ours mpv; do
    as "$who" play
    play_cpu "${cmd[@]}"
    record play_cpu_pct "$value"
    record play_cpu_xserver_pct "$xvalue"
    record one_window_rss_mb "$(mb "$rss")"
  done
  for who in ours mpv; do
    as "$who" first
    first_frame "$region" "${cmd[@]}" "$fixtures/play320.flv"
    record first_frame_ms "$value"
  done
  for who in ours mpv; do
    as "$who" idle
    if [ "$who" = ours ]; then idle_rss "${cmd[@]}"; else idle_rss "${cmd[@]}" --idle --force-window=yes; fi
    record idle_rss_mb "$(mb "$value")"
  done
done

median() { awk -v n="$1" -F'\t' '$2 == n {print $3}' "$out/versus.tsv" | sort -g |
  awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
for figure in item_period_ms:ms play_cpu_pct:% first_frame_ms:ms; do
  n=${figure%:*} unit=${figure#*:}
  ours_value=$(median "$n") mpv_value=$(median "mpv_$n")
  echo "$n: $ours_value $unit"
  echo "mpv_$n: $mpv_value $unit"
  awk -v a="$ours_value" -v b="$mpv_value" -v n="${n%_*}_ratio" 'BEGIN {printf "%s: %.2f x\n", n, a / b}'
done
for n in idle_rss_mb one_window_rss_mb; do
  echo "$n: $(median "$n") MB"
  echo "mpv_$n: $(median "mpv_$n") MB"
done
echo "versus_readings: $out/versus.tsv"
