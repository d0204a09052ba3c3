#!/usr/bin/env bash
# The installed game in a real window on a private X server, played with real input events:
# Single Player, the five ships set down (one turned), one shot and the computer's answer,
# Esc for the in-game menu, Exit Game. With "mouse" it is played by pointing and clicking
# (the right button turns), in a window made 40 pixels taller so that the picture sits
# between letterbox bars; with "keys" by the keyboard alone (arrow keys, Space and Enter, R
# turns), the mouse resting just above the window, where the window comes over it when F11
# makes it cover the screen in the battle and leaves it on the way back: the mouse moved
# not, so the keys keep the pointer. At each quiet moment the window's picture must be
# the frame the headless backend shows for the same input, scaled up; with the keys that
# input names where each arrow press must have put the pointer. The program must say
# nothing on stderr and end with status 0.
#
# With "short" the keys play the menu and one ship's placement, then Exit Game, in other
# surroundings than the X server's usual 24-bit screen with shared memory: "noshm" (an X
# server without MIT-SHM: the picture goes through SDL's window surface), "16bit" and
# "30bit" screens, and "sway" (sway's headless Wayland compositor, the game a native Wayland
# client with keys from a virtual keyboard and its picture read from the output).
#
# usage: window_e2e_test.sh BUILD_DIR mouse|keys|short X11_WINDOW [noshm|16bit|30bit|sway]
set -euo pipefail
build="$(cd "$1" && pwd)"
mode="$2"
x11="$3"
surrounding="${4:-}"
headless="$build/source/flow/broadside-headless"
. "$(dirname "$0")/../platform/xvfb_session.sh"
. "$(dirname "$0")/../../scripts/layout.sh"
export BROADSIDE_CLOCK=1700000000
# A UTF-8 locale, whose large Compose table the game leaves unread: every key must work.
export LC_ALL=C.UTF-8
# The window opens at scale 2 on the 1280x1024 screen, with a band of 32 rows under the
# picture for the status line: a picture pixel is 2x2 there.
scale=2
# At most this many window pixels may differ by more than the fuzz (the scaler's rounding).
max_differ=64

case "$surrounding" in
  noshm) export XVFB_OPTIONS="-extension MIT-SHM" ;;
  16bit) export XVFB_DEPTH=16 ;;
  30bit) export XVFB_DEPTH=30 ;;
esac
xvfb_game_session e2e
mkdir -p "$work/frames"
press="xdotool key"  # a key, by its X keysym name
if [ "$surrounding" = sway ]; then
  . "$(dirname "$0")/../platform/sway_session.sh"
  trap 'sway_stop; xvfb_game_finish' EXIT
  sway_start || fail "sway did not start"
  # wtype makes a virtual keyboard for each call; a key it sends at once is lost while the
  # keyboard's keymap reaches the game: -s has it wait 300 ms before the key.
  press="wtype -s 300 -k"
fi

cmake --install "$build" --prefix "$work/prefix" >/dev/null
game="$work/prefix/bin/broadside"
[ -x "$game" ] || fail "cmake --install put no bin/broadside"

# The play, written once: each step adds the window's action (xdotool) and the same input
# as headless script lines (format in platform/headless/headless.h), followed by a few quiet
# frames. After each action the test waits until the window shows the headless frame at the
# end of those quiet frames, so the next action reaches the game only once the last one has
# been seen on screen; check names such a moment (or one after more frames) for the log.
script="$work/input.txt"
: >"$script"
frame=0
px=0 py=0 valid=0
entries=()
frames() {  # HELD [COUNT]: frames with the pointer where it is
  echo "$1 $valid $px $py *${2:-1}" >>"$script"
  frame=$((frame + ${2:-1}))
}
act() {  # COMMAND STEP: an action, and a wait for its picture after the frames that follow it
  entries+=("do:$1" "wait:$2:@")
}
shown_after() {  # the frame the last action's wait looks for: the one shown last
  entries[-1]="${entries[-1]%@}$((frame - 1))"
}
move() {  # X Y in the picture; the window's point is scale times that
  act "xdotool mousemove --window \$wid $((scale * $1)) \$(($((scale * $2)) + bar))" \
    "mouse to ($1, $2)"
  px=$1 py=$2 valid=1
  frames - 4; shown_after
}
click() {  # MOUSE_BUTTON HELD
  act "xdotool click $1" "mouse button $1"
  frames "$2"
  frames - 4; shown_after
}
key() {  # KEY HELD
  act "$press $1" "key $1"
  frames "$2"
  frames - 4; shown_after
}
arrow() {  # KEY X Y: an arrow key, and where it must put the pointer in the picture
  act "$press $1" "key $1 to ($2, $3)"
  px=$2 py=$3 valid=1
  frames - 2; shown_after
}
check() {  # NAME: the last action's picture, or the frame shown last if frames came after it
  local last="${entries[*]: -1}" step
  if [[ "$last" == wait:* ]] && [ "${last##*:}" = $((frame - 1)) ]; then
    step="${last#wait:}"
    entries[-1]="wait:$1 (${step%:*}):$((frame - 1))"
  else
    entries+=("wait:$1:$((frame - 1))")
  fi
}
window_key() {  # KEY TOP: a key of the window's own, after which the picture is TOP pixels
               # below the window's top; the game sees nothing of it
  entries+=("do:xdotool key $1; bar=$2")
}
unseen() {  # the last action's own picture is not waited for: the game moves on from it
  unset 'entries[-1]'
}
cell() { move "$(cell_x $kHumanGridLeft $1)" "$(cell_y $2)"; }    # the left grid
aim() { move "$(cell_x $kComputerGridLeft $1)" "$(cell_y $2)"; }  # the right grid
step() { arrow "$1" "$(cell_x $kHumanGridLeft $2)" "$(cell_y $3)"; }  # KEY COLUMN ROW, left grid
ex="$(entry_x)"                                                    # menu entries' middle

frames - 4;           check menu
if [ "$mode" = mouse ]; then
  move $((kMenuLeft + 32)) $((kSinglePlayerTop + 13)); check menu-over-single-player
  click 1 A;            check placement
  cell 1 1; click 1 A;  check carrier-placed
  cell 5 3; click 1 A;  check battleship-placed
  cell 8 4; click 3 B;  check destroyer-turned
  click 1 A;            check destroyer-placed
  cell 2 7; click 1 A;  check submarine-placed
  cell 6 1; click 1 A;  check fleet-placed
  aim 4 4;  click 1 A; unseen
  frames - 60;          check shot-answered
  key Escape HOME;      check ingame-menu
  move "$ex" "$(entry_y $kInGameExitTop)"; check over-exit
  entries+=("do:xdotool click 1")
elif [ "$mode" = short ]; then
  arrow Down "$ex" "$(entry_y $kMainExitTop)";     check menu-pointer-by-key
  arrow Up "$ex" "$(entry_y $kSinglePlayerTop)";   check menu-over-single-player
  key space A;          check placement
  for c in 9 8 7 6 5; do step Left $c 0; done
  key Return A;         check carrier-placed
  key Escape HOME;      check ingame-menu
  arrow Down "$ex" "$(entry_y $kBackToMenuTop)"
  arrow Down "$ex" "$(entry_y $kInGameExitTop)"; check over-exit
  entries+=("do:$press Return")
else
  # The first arrow press starts from the middle of the picture; on a menu each press goes
  # to the middle of the next entry that reacts (Multi Player is skipped).
  arrow Down "$ex" "$(entry_y $kMainExitTop)";     check menu-pointer-by-key
  arrow Up "$ex" "$(entry_y $kSinglePlayerTop)";   check menu-over-single-player
  key space A;          check placement
  # Over the grid in play each press lands on the middle of a cell.
  for c in 9 8 7 6 5; do step Left $c 0; done
  key Return A;         check carrier-placed
  step Down 5 1;        step Down 5 2
  key r B;              check battleship-turned
  key Return A;         check battleship-placed
  for c in 4 3 2 1; do step Left $c 2; done
  key KP_Enter A;       check destroyer-placed
  for r in 3 4 5 6; do step Down 1 $r; done
  key space A;          check submarine-placed
  key r B
  step Right 2 6;       step Right 3 6
  key space A;          check fleet-placed
  # In the battle: plain steps over the left grid and the gap, then the right grid's first
  # cell.
  step Right 4 6
  window_key F11 32;    step Right 5 6
  window_key F11 0;     step Right 6 6
  for c in 7 8 9; do step Right $c 6; done
  arrow Right $(($(cell_x $kHumanGridLeft 9) + kCellPitch)) "$(cell_y 6)"
  arrow Right $(($(cell_x $kHumanGridLeft 9) + 2 * kCellPitch)) "$(cell_y 6)"
  arrow Right "$(cell_x $kComputerGridLeft 0)" "$(cell_y 6)"
  key Return A;         unseen
  frames - 60;          check shot-answered
  key Escape HOME;      check ingame-menu
  arrow Up "$ex" "$(entry_y $kInGameExitTop)"
  arrow Down "$ex" "$(entry_y $kInGameSoundTop)"
  arrow Up "$ex" "$(entry_y $kInGameExitTop)"; check over-exit
  entries+=("do:xdotool key Return")
fi

# The headless run writes just the frames the waits look for.
wanted=()
for entry in "${entries[@]}"; do
  if [[ "$entry" == wait:* ]]; then wanted+=("${entry##*:}"); fi
done
BROADSIDE_INPUT="$script" BROADSIDE_FRAMES_DIR="$work/frames" \
  BROADSIDE_FRAMES="$(IFS=,; echo "${wanted[*]}")" "$headless" >/dev/null ||
  fail "the headless run failed"
ref() { printf '%s/frames/frame-%05d.png' "$work" "$1"; }

# Each action must change the picture, or the wait after it could not tell that the game
# has seen it.
previous=
for entry in "${entries[@]}"; do
  [[ "$entry" == wait:* ]] || continue
  index="${entry##*:}"
  [ -f "$(ref "$index")" ] || fail "the headless run showed no frame $index"
  if [ -n "$previous" ] && cmp -s "$(ref "$previous")" "$(ref "$index")"; then
    name="${entry#wait:}"
    fail "${name%:*}: headless frame $index is the same picture as frame $previous"
  fi
  previous="$index"
done

if [ "$surrounding" = sway ]; then
  # The window fills the output, 1280x960, the picture at scale 2. The headless seat has no
  # pointer: the mouse is not tried here. With no room beside the picture the status line
  # lies over its plain black foot (from picture row 440): the rows above it are compared.
  "$game" >"$work/out" 2>"$work/err" &
  pid=$!
  bar=0
  shows() {  # INDEX: waits until the output shows headless frame INDEX; prints the count of
             # differing pixels
    convert "$(ref "$1")" -scale $((scale * 100))% -crop 1280x880+0+0 +repage "$work/want.png"
    local deadline=$((SECONDS + 60)) differ=
    while :; do
      if grim -g "0,$bar 1280x880" "$work/shot.png" 2>/dev/null; then
        differ="$(compare -metric AE -fuzz 4% "$work/shot.png" "$work/want.png" null: 2>&1 || true)"
        differ="$(printf '%.0f' "$differ" 2>/dev/null || echo "$differ")"
        if [ "${differ%%.*}" -le "$max_differ" ] 2>/dev/null; then echo "$differ"; return 0; fi
      fi
      kill -0 "$pid" 2>/dev/null || { echo "the game ended: $differ"; return 1; }
      [ "$SECONDS" -lt "$deadline" ] || { echo "$differ"; return 1; }
      sleep 0.1
    done
  }
else
# The window: the mouse starts outside it, so the pointer is not valid until moved.
if [ "$mode" = mouse ]; then xdotool mousemove 0 1023; else xdotool mousemove 640 10; fi
"$game" >"$work/out" 2>"$work/err" &
pid=$!
wid="$(xvfb_wait_window Broadside)" || fail "no window named Broadside"
geometry="$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')"
[ "$geometry" = "1280x992" ] || fail "window is $geometry, expected 1280x992"
# Keys go to the window with the focus, wherever the mouse is.
xdotool windowfocus --sync "$wid"
bar=0  # the letterbox bar above the picture, in window pixels
if [ "$mode" = mouse ]; then
  # 40 rows beside the picture: the status line's 32 under it, the picture moved up as
  # far as that takes (8 rows above it).
  xdotool windowsize --sync "$wid" 1280 1000
  bar=8
else
  # The window moves down to the screen's foot and the mouse to just above it, where the
  # picture will be once the window covers the screen (its rows 32 to 991).
  xdotool windowmove --sync "$wid" 0 64 mousemove 640 40
fi
shows() {  # INDEX: waits until the window shows headless frame INDEX; prints the count of
           # differing pixels
  "$x11" shows "$wid" "$(ref "$1")" 0 "$bar" "$scale" 10 "$max_differ" 60
}
fi

# Each wait lasts until the window shows the headless frame, scaled up, with at most
# max_differ window pixels off by more than the fuzz (10 of 255 in a channel: the scaler's
# rounding); the deadline is only a backstop for a window that never gets there.
waited=0
for entry in "${entries[@]}"; do
  case "$entry" in
    do:*)
      eval "${entry#do:}" ;;
    wait:*)
      name="${entry#wait:}"
      name="${name%:*}"
      index="${entry##*:}"
      differ="$(shows "$index")" ||
        fail "$name: the window still differs from headless frame $index in $differ pixels after 60 s"
      waited=$((waited + 1))
      echo "$name: shows headless frame $index ($differ pixels differ)" ;;
  esac
done

# Exit Game was chosen: the program ends by itself, with status 0.
xvfb_wait_exit "$pid" 60 || fail "still running a minute after Exit Game"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "exit status $status"
[ -s "$work/err" ] && fail "the game wrote on stderr"
echo "ok: $waited pictures shown as the headless run showed them, exit status 0"
