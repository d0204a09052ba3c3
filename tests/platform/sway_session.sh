# Sourced by the Wayland window test: sway's headless backend as a private compositor with
# one 1280x960 output, which a window fills without borders (and no cursor drawn once it
# rests). Needs sway, wtype (keys from a virtual keyboard) and
# grim (the output's picture); sourced after xvfb_session.sh (its server_ready).
#
#   sway_start   start it; exports WAYLAND_DISPLAY and XDG_RUNTIME_DIR, unsets DISPLAY
#   sway_stop    stop it (the caller's exit trap must call it)

sway_start() {
  SWAY_DIR="$(mktemp -d)"
  printf '%s\n' "output HEADLESS-1 resolution 1280x960" "default_border none" \
    "seat * hide_cursor 100" "xwayland disable" >"$SWAY_DIR/config"
  # sway refuses to run as root: there it runs as nobody, in a runtime folder of nobody's.
  local as=()
  if [ "$(id -u)" = 0 ]; then
    chown -R nobody:nogroup "$SWAY_DIR"
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  XDG_RUNTIME_DIR="$SWAY_DIR" HOME="$SWAY_DIR" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman "${as[@]}" sway -c "$SWAY_DIR/config" >"$SWAY_DIR/log" 2>&1 &
  SWAY_PID=$!
  if ! server_ready "$SWAY_PID" sway_socket >/dev/null; then
    echo "sway_session: sway did not start" >&2
    cat "$SWAY_DIR/log" >&2
    return 1
  fi
  export XDG_RUNTIME_DIR="$SWAY_DIR" WAYLAND_DISPLAY="$(sway_socket)"
  unset DISPLAY
}

# Prints the name of sway's socket; false while there is none.
sway_socket() {
  local socket
  socket="$(find "$SWAY_DIR" -maxdepth 1 -type s -name 'wayland-*' | head -1)"
  [ -n "$socket" ] && echo "${socket##*/}"
}

sway_stop() {
  server_stop "${SWAY_PID:-}" "${SWAY_DIR:-}"
  SWAY_PID= SWAY_DIR=
}
