#!/usr/bin/env bash
# Without any display the game says in one line on stderr what is missing and how to run
# it, and ends with status 1.
#
# usage: no_display_test.sh GAME
set -uo pipefail
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
err="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$1" 2>&1 >"$out")"
status=$?
if [ "$status" != 1 ] || [ -s "$out" ] || [ "$(printf '%s\n' "$err" | wc -l)" != 1 ] ||
   ! printf '%s' "$err" | grep -q '^broadside: no display found .*; run it from a desktop session, or set DISPLAY$'; then
  echo "FAIL: status $status, stderr: $err" >&2
  exit 1
fi
echo "ok: $err"
