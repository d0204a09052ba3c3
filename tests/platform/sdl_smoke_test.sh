#!/usr/bin/env bash
# The SDL2 backend in a real window on a private X server: the window opens at the largest
# whole scale that fits, shows the frame, turns real mouse and key events into the pointer
# and buttons, and closing it ends the program with status 0.
#
# usage: sdl_smoke_test.sh PROBE X11_WINDOW
set -euo pipefail
probe="$1"
x11="$2"
. "$(dirname "$0")/xvfb_session.sh"

fail() {
  echo "FAIL: $*" >&2
  echo "--- program output:" >&2
  cat "$out" >&2 || true
  cat "$err" >&2 || true
  exit 1
}

# Waits until the program's output has a line matching the pattern (a minute at most).
expect_line() {
  local deadline=$((SECONDS + 60))
  until grep -qx -- "$1" "$out"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "expected a line '$1'"
    sleep 0.02
  done
}

# Without a display the program says so in one line and ends with status 1.
status=0
msg="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$probe" 2>&1 >/dev/null)" || status=$?
if [ "$status" != 1 ] || [ "$(printf '%s\n' "$msg" | wc -l)" != 1 ] ||
   ! printf '%s' "$msg" | grep -q "^broadside: no display found (SDL: .*); run it from a desktop session, or set DISPLAY$"; then
  echo "FAIL: without a display: status $status, said: $msg" >&2
  exit 1
fi

xvfb_start
out="$XVFB_DIR/out"
err="$XVFB_DIR/err"
"$probe" >"$out" 2>"$err" &
pid=$!

wid="$(xvfb_wait_window Broadside)" || fail "no window named Broadside"
expect_line "shown .*"

# 1280x1024 screen: the largest whole scale of 640x480 that fits is 2.
geometry="$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')"
[ "$geometry" = "1280x960" ] || fail "window is $geometry, expected 1280x960"

# The frame on screen, scaled by 2: the board's colour at picture (10, 10) and a menu
# button's at picture (320, 150).
"$x11" shows-pixel "$wid" 20 20 285aa0 60 >/dev/null || fail "board colour not shown"
"$x11" shows-pixel "$wid" 640 300 c8c8c8 60 >/dev/null || fail "button colour not shown"

# The mouse is the pointer, in picture coordinates; left button A, right button B.
xdotool mousemove --window "$wid" 200 100
expect_line "pointer 1 100 50"
xdotool click 1
expect_line "down A"
xdotool click 3
expect_line "down B"
xdotool key Escape
expect_line "down HOME"
xdotool key 1
expect_line "down 1"
xdotool key KP_2
expect_line "down 2"

# A window twice as wide as tall leaves letterbox bars at the sides: over a bar the
# pointer is not valid and keeps its last position.
# Once the window shows the picture at scale 1 in the middle (the green square drawn at
# picture (220, 350) to (256, 386)), the program has taken the new size.
xdotool windowsize --sync "$wid" 1280 480
"$x11" shows-pixel "$wid" $((320 + 238)) 368 14c814 60 >/dev/null ||
  fail "the picture was not redrawn letterboxed at the new size"
xdotool mousemove --window "$wid" 100 240
expect_line "pointer 0 100 50"
xdotool mousemove --window "$wid" 640 240
expect_line "pointer 1 320 240"

# Closing the window ends the program through its exit path, status 0.
"$x11" close "$wid"
status=0
if ! xvfb_wait_exit "$pid" 60; then
  kill "$pid"
  fail "still running a minute after the window was closed"
fi
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status"
expect_line "exit .*"
first_run="$(grep '^shown' "$out")"

# A game controller plugged in while the program runs: the stick moves the pointer
# smoothly (ten frames at full tilt: 100 pixels), the face buttons and Start are buttons,
# and unplugging it is harmless.
BROADSIDE_PROBE_PAD=1 "$probe" >"$out" 2>"$err" &
pid=$!
expect_line "pad moved 100 0"
for b in A B HOME 1 2; do expect_line "down $b"; done
expect_line "pad unplugged"
wid="$(xvfb_wait_window Broadside)" || fail "no window for the controller run"
"$x11" close "$wid"
if ! xvfb_wait_exit "$pid" 60; then
  kill "$pid"
  fail "still running a minute after the controller run's window was closed"
fi
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status after the controller run"
echo "ok: $first_run"
