# Sourced by window smoke tests: a private X server on a free display, and helpers to find
# and drive a window on it. Needs Xvfb, xauth and xdotool.
#
#   xvfb_start            start the server; exports DISPLAY and XAUTHORITY
#   xvfb_stop             stop it (also run on exit)
#   xvfb_wait_window NAME [SECONDS]   print the id of the visible window named NAME

xvfb_start() {
  XVFB_DIR="$(mktemp -d)"
  export XAUTHORITY="$XVFB_DIR/Xauthority"
  local cookie n
  cookie="$(mcookie 2>/dev/null || od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
  for n in $(seq 90 189); do
    # A lock file or a socket means the display is taken (perhaps by a parallel test).
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    touch "$XAUTHORITY"
    xauth -q -f "$XAUTHORITY" add ":$n" . "$cookie"
    # -noreset: like a desktop, the server keeps its state when the last client leaves
    # (otherwise every new program waits for it to rebuild its keymap and extensions).
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset -auth "$XAUTHORITY" >"$XVFB_DIR/log" 2>&1 &
    XVFB_PID=$!
    local tries
    for tries in $(seq 100); do
      if DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
        export DISPLAY=":$n"
        trap xvfb_stop EXIT
        return 0
      fi
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null
  done
  echo "xvfb_session: no free display for Xvfb" >&2
  cat "$XVFB_DIR/log" >&2 2>/dev/null
  return 1
}

xvfb_stop() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
  fi
  [ -n "${XVFB_DIR:-}" ] && rm -rf "$XVFB_DIR"
  XVFB_DIR=
}

xvfb_wait_window() {
  local name="$1" seconds="${2:-10}" id i
  for i in $(seq $((seconds * 20))); do
    id="$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -1)"
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  return 1
}
