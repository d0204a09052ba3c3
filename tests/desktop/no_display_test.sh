#!/usr/bin/env bash
# Without any display the game says in one line on stderr what is missing and how to run
# it, and ends with status 1; and so it does on a Wayland compositor that offers no seat
# (Weston's headless backend), where SDL itself would crash.
#
# usage: no_display_test.sh GAME
set -uo pipefail
game="$1"
work="$(mktemp -d)"
weston_pid=
trap '[ -n "$weston_pid" ] && kill "$weston_pid"; rm -rf "$work"' EXIT

# The game run with these environment changes must give the one line and status 1.
expect_no_display() {  # WHERE ENV-ARGUMENT...
  local where="$1" err status
  shift
  err="$(env "$@" SDL_AUDIODRIVER=dummy "$game" 2>&1 >"$work/out")"
  status=$?
  if [ "$status" != 1 ] || [ -s "$work/out" ] || [ "$(printf '%s\n' "$err" | wc -l)" != 1 ] ||
     ! printf '%s' "$err" | grep -q '^broadside: no display found .*; run it from a desktop session, or set DISPLAY$'; then
    echo "FAIL: $where: status $status, stderr: $err" >&2
    exit 1
  fi
  echo "ok, $where: $err"
}

expect_no_display "no display" -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER

mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" weston --backend=headless-backend.so --socket=wayland-seatless \
  --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1200); do
  [ -S "$work/runtime/wayland-seatless" ] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$work/weston.log" >&2; exit 1; }
  sleep 0.05
done
expect_no_display "a compositor without a seat" -u DISPLAY -u SDL_VIDEODRIVER \
  XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-seatless
