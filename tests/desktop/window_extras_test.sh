#!/usr/bin/env bash
# What the desktop window adds around the game's picture, on a private X server without a
# window manager, with real input events: the window's icon is the desktop icon; the status
# line shows under the picture, in a band the window adds, follows the game and F2 hides
# and shows it, the picture untouched; F1 shows
# the help card over the picture and F1 or Esc closes it, and while it shows no click, key
# or mouse move reaches the game; F11 and Alt+Enter make the window cover the screen and
# give it back, with the whole picture shown and the key-driven pointer left where the keys
# put it, though the mouse rests elsewhere in the window; and the same through a window
# manager (Openbox), where one is installed. At the end another client destroys the window,
# which ends the game through its exit sequence, as closing it does (status 0). It runs
# without a session bus and with an empty HOME: the game starts no bus, and leaves no file
# in HOME and no process behind.
#
# With BROADSIDE_HELP_SHOT=FILE.png the window's picture with the card over the menu is kept.
#
# usage: window_extras_test.sh BUILD_DIR SOURCE_DIR X11_WINDOW
set -euo pipefail
build="$(cd "$1" && pwd)"
source_dir="$(cd "$2" && pwd)"
x11="$3"
# A UTF-8 locale, whose large Compose table the game leaves unread: every key must work.
export LC_ALL=C.UTF-8
. "$(dirname "$0")/../platform/xvfb_session.sh"

xvfb_game_session extras

# Waits until the command succeeds; the minute is only a backstop for a busy machine.
until_true() {
  local deadline=$((SECONDS + 60))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
# The picture as the window shows it: 1280x960 at the given offset from the window's top.
grab() {  # FILE [TOP]
  import -window "$wid" -crop "1280x960+0+${2:-0}" +repage "$1" 2>/dev/null
}
same() {  # A B: no pixel differs
  [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]
}
shows() {  # REFERENCE [TOP]: the window shows exactly the reference picture
  grab "$work/now.png" "${2:-0}" && same "$work/now.png" "$1"
}
differs() {  # REFERENCE: the window shows something else
  grab "$work/now.png" && ! same "$work/now.png" "$1"
}
# The window shows a still picture: two grabs a frame apart are the same; kept as FILE.
settled() {  # FILE
  grab "$work/a.png" && sleep 0.05 && grab "$1" && same "$work/a.png" "$1"
}
pixel() { "$x11" pixel "$wid" "$1" "$2"; }
# The card shows: its fill in the middle of the window (the gap between the card's columns),
# the picture dimmed around it.
card_shown() {  # [TOP]
  [ "$(pixel 640 $((${1:-0} + 480)))" = 0a1e50 ] && [ "$(pixel 4 $((${1:-0} + 4)))" != "$corner" ]
}
card_gone() { [ "$(pixel 640 $((${1:-0} + 480)))" != 0a1e50 ]; }
geometry() { [ "$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')" = "$1" ]; }
# The status line's band: the window's 32 rows from TOP, kept as FILE.
band() {  # FILE TOP
  import -window "$wid" -crop "1280x32+0+$2" +repage "$1" 2>/dev/null
}
lit() {  # TOP: something is written in the band
  band "$work/band.png" "$1" && [ "$(convert "$work/band.png" -format '%[max]' info:)" != 0 ]
}
dark() {  # TOP: the band is plain black
  band "$work/band.png" "$1" && [ "$(convert "$work/band.png" -format '%[max]' info:)" = 0 ]
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
xdotool mousemove 0 1023
home="$work/home"
mkdir -p "$home" "$work/runtime"
env -u DBUS_SESSION_BUS_ADDRESS -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME \
  HOME="$home" XDG_RUNTIME_DIR="$work/runtime" "$work/prefix/bin/broadside" \
  >"$work/out" 2>"$work/err" &
pid=$!
wid="$(xvfb_wait_window Broadside)" || fail "no window named Broadside"
xdotool windowfocus --sync "$wid"
# The picture at scale 2 and the status line's band under it.
until_true geometry 1280x992 || fail "the window is not 1280x992"

# The icon: the 64-pixel desktop icon, as _NET_WM_ICON's width, height and ARGB words.
icon="$(convert "$source_dir/data/icons/broadside-64.png" -depth 8 rgba:- | od -An -v -tu1 |
  awk '{for (i = 1; i <= NF; i++) b[n++] = $i}
       END {printf "64, 64"; for (i = 0; i < n; i += 4)
              printf ", %.0f", ((b[i+3] * 256 + b[i]) * 256 + b[i+1]) * 256 + b[i+2]}')"
[ "$(xprop -id "$wid" -notype 32c _NET_WM_ICON | sed 's/^_NET_WM_ICON = //')" = "$icon" ] ||
  fail "the window's icon is not the 64-pixel desktop icon"
echo "icon: the 64-pixel desktop icon"

# The main menu, the mouse outside the window.
until_true settled "$work/menu.png" || fail "the main menu does not settle"
corner="$(pixel 4 4)"

# The status line: written under the picture; F2 hides it and shows it again, the picture
# unchanged all the while.
until_true lit 960 || fail "no status line under the picture"
band "$work/menu-line.png" 960
xdotool key F2
until_true dark 960 || fail "F2 does not hide the status line"
shows "$work/menu.png" || fail "hiding the status line changed the picture"
xdotool key F2
until_true lit 960 || fail "F2 does not show the status line again"
band "$work/now-line.png" 960
same "$work/now-line.png" "$work/menu-line.png" || fail "the status line came back changed"
shows "$work/menu.png" || fail "showing the status line changed the picture"
echo "status line: under the picture; F2 hides and shows it, the picture unchanged"

# The card over the menu. Under it a click on Single Player, Space, an arrow key, the
# right button and mouse moves do nothing: closed with F1, the window shows the menu as
# it was, with the pointer where it was.
xdotool key F1
until_true card_shown || fail "F1 shows no help card"
grab "$work/card.png"
xdotool mousemove --window "$wid" 640 300 click 1 key space Up click 3 mousemove --window "$wid" 700 500
xdotool key F1
until_true card_gone || fail "F1 does not close the help card"
until_true shows "$work/menu.png" || fail "a press under the help card reached the game"
echo "help card: F1 shows and closes it; presses and mouse moves under it did nothing"

# Single Player by the mouse: the placement screen.
xdotool mousemove --window "$wid" 642 300 click 1
until_true differs "$work/menu.png" || fail "Single Player did not start a game"
until_true settled "$work/placement.png" || fail "the placement screen does not settle"
band "$work/now-line.png" 960
same "$work/now-line.png" "$work/menu-line.png" && fail "the status line did not follow the game"

# Esc closes the card and is not the game's Esc: no in-game menu after it.
xdotool key F1
until_true card_shown || fail "F1 shows no help card over the placement"
xdotool key Escape
until_true card_gone || fail "Esc does not close the help card"
until_true shows "$work/placement.png" || fail "the Esc that closed the help card reached the game"
echo "help card: Esc closes it and goes no further"

# The keys take the pointer from the resting mouse.
xdotool key Up
until_true differs "$work/placement.png" || fail "the arrow key did not move the pointer"
until_true settled "$work/stepped.png" || fail "the stepped pointer does not settle"

# F11: without a window manager the window covers the 1280x1024 screen and the whole
# picture shows in it, between bars of 32 rows, the status line in the lower one; the pointer
# stays where the keys put it.
# Opening and closing the card marks the moment every earlier event was taken.
for key in F11 alt+Return; do
  xdotool key "$key"
  until_true geometry 1280x1024 || fail "$key: the window does not cover the screen"
  xdotool key F1
  until_true card_shown 32 || fail "$key: no help card in the covering window"
  xdotool key F1
  until_true card_gone 32 || fail "$key: the help card stays"
  until_true shows "$work/stepped.png" 32 ||
    fail "$key: the covering window does not show the whole picture with the pointer in place"
  [ "$(pixel 640 31)" = 000000 ] && [ "$(pixel 640 992)" = 000000 ] ||
    fail "$key: no black bars above and below the picture"
  dark 0 || fail "$key: something is written above the picture"
  lit 992 || fail "$key: no status line in the bar under the picture"
  xdotool key "$key"
  until_true geometry 1280x992 || fail "$key again: the window is not given back its size"
  xdotool key F1
  until_true card_shown || fail "$key again: no help card"
  xdotool key F1
  until_true card_gone || fail "$key again: the help card stays"
  until_true shows "$work/stepped.png" || fail "$key again: the picture or the pointer moved"
  echo "$key: the window covers the screen and comes back; whole picture, pointer in place"
done

# With a window manager that makes windows fullscreen (Openbox), F11 goes through it: SDL
# then restores the mouse where it was in the window, which must not take the pointer from
# the keys either.
if command -v openbox >/dev/null; then
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  until_true bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" ||
    fail "Openbox did not start"
  # The window manager frames the window and moves it under the resting mouse: the keys
  # take the pointer again.
  until_true settled "$work/framed.png" || fail "the framed window does not settle"
  xdotool windowfocus --sync "$wid" key Down
  until_true differs "$work/framed.png" || fail "the arrow key did not move the pointer"
  until_true settled "$work/stepped.png" || fail "the stepped pointer does not settle"
  xdotool key F11
  until_true geometry 1280x1024 || fail "F11: the window manager made no fullscreen window"
  xdotool key F1
  until_true card_shown 32 || fail "F11: no help card in the fullscreen window"
  xdotool key F1
  until_true card_gone 32 || fail "F11: the help card stays"
  until_true shows "$work/stepped.png" 32 || fail "F11 with a window manager: the pointer moved"
  xdotool key F11
  until_true geometry 1280x992 || fail "F11 again: the window manager did not give the size back"
  xdotool key F1
  until_true card_shown || fail "F11 again: no help card"
  xdotool key F1
  until_true card_gone || fail "F11 again: the help card stays"
  until_true shows "$work/stepped.png" || fail "F11 again with a window manager: the pointer moved"
  echo "F11 with a window manager: fullscreen and back, pointer in place"
  kill "$wm"
  wait "$wm" 2>/dev/null || true
else
  echo "no openbox: fullscreen through a window manager not tried"
fi

# Destroyed while the game still has a move of its window to read (it is held stopped
# meanwhile): what SDL then asks about the window and its parent fails too.
kill -STOP "$pid"
xdotool windowmove "$wid" 10 10
xdotool windowclose "$wid"
kill -CONT "$pid"
until_true bash -c "! kill -0 $pid 2>/dev/null" || fail "still running after its window was destroyed"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "exit status $status"
[ -s "$work/err" ] && fail "the game wrote on stderr"
[ -z "$(ls -A "$home")" ] || fail "the game left in HOME: $(cd "$home" && find . -mindepth 1)"
# A process the game started would have its HOME.
left="$(grep -lzx "HOME=$home" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 | paste -sd, || true)"
[ -z "$left" ] || fail "processes left behind: $(ps -o pid=,args= -p "$left")"
echo "no session bus: no file left in HOME, no process left"
if [ -n "${BROADSIDE_HELP_SHOT:-}" ]; then cp "$work/card.png" "$BROADSIDE_HELP_SHOT"; fi
echo "ok"
