# Helpers for the scripts that drive the real program in a Wayland session of weston's. Sourced
# after x11.sh (poll, fail, pixel, colours), not run. They need $out and $XDG_RUNTIME_DIR, and talk
# to the compositor named by $WAYLAND_DISPLAY.

# A plain background and no screen blanking: the background is one known colour, so that
# screenshots tell the desktop from the program's windows.
weston_background=32,64,96
write_weston_config() {
  weston_config="$out/weston.ini"
  printf '%s\n' '[core]' 'idle-time=0' '[shell]' 'background-color=0xff204060' 'panel-position=top' \
    > "$weston_config"
}

# Starts weston on socket $1 with the backend options that follow, and waits until its socket
# exists; sets weston_pid. Fails when weston ends first or no socket comes. --debug lets any client
# take screenshots and read the scene graph, which weston otherwise keeps to its own tools.
start_weston() {
  local socket=$1
  shift
  weston --socket="$socket" --config="$weston_config" --debug --log="$out/weston-$socket.log" "$@" \
    >"$out/weston-$socket.out" 2>&1 &
  weston_pid=$!
  weston_pids="${weston_pids:-} $weston_pid"
  # Done when the socket is there or weston has ended. Between looks it waits for something to be
  # made in the runtime folder (the socket, or weston's lock file before it); the time limit only
  # bounds the wait in case weston ends without making anything.
  weston_up() {
    [ -S "$XDG_RUNTIME_DIR/$socket" ] || ! kill -0 "$weston_pid" 2>/dev/null || {
      inotifywait -qq -t 1 -e create "$XDG_RUNTIME_DIR" >/dev/null 2>&1
      false
    }
  }
  poll 150 weston_up
  [ -S "$XDG_RUNTIME_DIR/$socket" ]
}

# Screenshot $1 of the whole desktop. weston's tool names the file after the time, in the folder
# it runs in.
wshot() {
  local shots="$out/shots"
  mkdir -p "$shots"
  rm -f "$shots"/*.png
  (cd "$shots" && weston-screenshooter) && mv -f "$shots"/*.png "$out/$1.png"
}

# Waits until the desktop shell has drawn its background, with its panel at the top.
wait_for_desktop() {
  desktop_drawn() {
    wshot desktop && [ "$(pixel desktop 512 600)" = "$weston_background" ] &&
      [ "$(pixel desktop 512 10)" != "$weston_background" ]
  }
  poll 100 desktop_drawn || fail "the desktop shell did not draw its background"
}

# "X1 Y1 X2 Y2" of the top-level window titled $1 (title bar and borders included), as the
# compositor placed it; empty when there is none. With $2, only a window of process $2. Each
# reading is a round trip to the compositor, which paces a poll of it.
toplevel_box() {
  scene_graph | awk -v title="top-level window '$1' of" -v pid="${2:-}" '
    !found && index($0, title) && (pid == "" || index($0, "PID " pid ",")) {
      found = 1; getline; gsub(/[(),]/, " "); print $2, $3, $5, $6
    }'
}
# The compositor's views, read whole before anything searches them: a reader that stopped at the
# first match would cut the pipe from weston-debug, and the pipe would count as failed.
scene_graph() {
  local graph
  graph=$(weston-debug scene-graph 2>/dev/null) || return 1
  printf '%s\n' "$graph"
}
# Whether the compositor shows a pop-up (an open menu) of any client.
popup_shown() { [[ "$(scene_graph)" == *"role xdg_popup"* ]]; }
# "WxH+X+Y" of box "X1 Y1 X2 Y2".
box_rect() { echo "$(($3 - $1))x$(($4 - $2))+$1+$2"; }
