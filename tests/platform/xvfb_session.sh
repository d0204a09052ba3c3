# Sourced by window smoke tests: a private X server on a free display, and helpers to find
# and drive a window on it. Needs Xvfb, xauth and xdotool.
#
#   xvfb_start            start the server; exports DISPLAY and XAUTHORITY, and the sound
#                         driver the game uses there. XVFB_DEPTH (24) sets the screen's
#                         depth, XVFB_OPTIONS adds server options (-extension MIT-SHM...)
#   xvfb_stop             stop it (also run on exit)
#   server_ready PID COMMAND...   wait until COMMAND succeeds while the server PID runs
#   server_stop PID DIR   end a server and remove its folder
#   xvfb_wait_window NAME [SECONDS]   print the id of the visible window named NAME
#   xvfb_wait_exit PID [SECONDS]      wait until the process has ended (status 1 if it has
#                                     not within the time; its own status comes from wait)
#   xvfb_game_session NAME  start the server and make the folder $work ($XVFB_DIR/NAME) for
#                           a test that runs the game: the caller keeps the game's process
#                           id in $pid (killed on exit) and its output in $work/out and
#                           $work/err, which fail MESSAGE prints after the message before
#                           it exits with status 1

xvfb_start() {
  XVFB_DIR="$(mktemp -d)"
  # The game's sound goes to SDL's dummy driver, a device that pulls it and plays it
  # nowhere: the same on every machine, whatever sound servers or cards it has.
  export SDL_AUDIODRIVER=dummy
  export XAUTHORITY="$XVFB_DIR/Xauthority"
  local cookie n
  cookie="$(mcookie 2>/dev/null || od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
  # The server takes every cookie in its file, whatever display it is filed under; clients
  # look theirs up by display number, added once the server has picked one.
  touch "$XAUTHORITY"
  xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
  # -displayfd: the server picks a free display (parallel tests get different ones) and
  # writes its number once it accepts connections. -noreset: like a desktop, it keeps its
  # state when the last client leaves (otherwise every new program waits for it to
  # rebuild its keymap and extensions).
  # shellcheck disable=SC2086
  Xvfb -displayfd 3 -screen 0 "1280x1024x${XVFB_DEPTH:-24}" ${XVFB_OPTIONS:-} -nolisten tcp \
    -noreset -auth "$XAUTHORITY" 3>"$XVFB_DIR/display" >"$XVFB_DIR/log" 2>&1 &
  XVFB_PID=$!
  trap xvfb_stop EXIT
  if ! server_ready "$XVFB_PID" test -s "$XVFB_DIR/display"; then
    echo "xvfb_session: Xvfb did not start" >&2
    cat "$XVFB_DIR/log" >&2
    return 1
  fi
  n="$(cat "$XVFB_DIR/display")"
  xauth -q -f "$XAUTHORITY" add ":$n" . "$cookie"
  export DISPLAY=":$n"
}

# Waits until COMMAND succeeds, as long as the server PID runs and for at most a minute.
server_ready() {  # PID COMMAND...
  local pid="$1" deadline=$((SECONDS + 60))
  shift
  until "$@"; do
    kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

xvfb_stop() {
  server_stop "${XVFB_PID:-}" "${XVFB_DIR:-}"
  XVFB_PID= XVFB_DIR=
}

# Ends the server PID (if any) and removes its folder DIR (if any).
server_stop() {  # PID DIR
  if [ -n "$1" ]; then kill "$1" 2>/dev/null; wait "$1" 2>/dev/null; fi
  if [ -n "$2" ]; then rm -rf "$2"; fi
  return 0
}

xvfb_wait_window() {
  local name="$1" deadline=$((SECONDS + ${2:-60})) id
  while [ "$SECONDS" -lt "$deadline" ]; do
    id="$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -1)"
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

xvfb_wait_exit() {
  timeout "${2:-60}" tail --pid="$1" -s 0.05 -f /dev/null
}

xvfb_game_session() {
  xvfb_start
  work="$XVFB_DIR/$1"
  mkdir -p "$work"
  pid=
  trap xvfb_game_finish EXIT
  # Defined here, so that scripts with a fail of their own keep it.
  fail() {
    echo "FAIL: $*" >&2
    echo "--- game's output:" >&2
    cat "$work/out" "$work/err" >&2 2>/dev/null || true
    exit 1
  }
}

xvfb_game_finish() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  xvfb_stop
}
