#!/usr/bin/env bash
# A game played in a real window on a private X server with the real clock, recorded with
# BROADSIDE_RECORD, then replayed by the headless backend from the recording: every screen
# the window showed must be a frame of the replay, in order. Three games are played, each
# new one started at a later second of the clock than the one before, with shots fired and
# answered, so the screens depend on the seconds the game read; the replay runs with
# BROADSIDE_CLOCK set to something else and must take them from the recording.
#
# usage: replay_e2e_test.sh BUILD_DIR REPLAY_FRAMES
# (REPLAY_FRAMES: the game run headless from its script, writing only the frames asked for)
set -euo pipefail
build="$(cd "$1" && pwd)"
game="$build/source/flow/broadside"
replay="$2"
. "$(dirname "$0")/../platform/xvfb_session.sh"
. "$(dirname "$0")/../../scripts/layout.sh"
unset BROADSIDE_CLOCK
# The window opens at scale 2 on the 1280x1024 screen: a picture pixel is 2x2 there.
scale=2
# At most this many window pixels may differ by more than the fuzz (the scaler's rounding).
max_differ=64

xvfb_game_session replay
mkdir -p "$work/frames" "$work/shots"
recording="$work/recording.txt"

# Frames recorded so far (the recording writes a frame's line at the next frame).
recorded() { grep -vc '^#' "$recording" 2>/dev/null || true; }
# Wait until the game has gone on for N more frames than FROM were recorded (default: the
# frames recorded now), up to about 30 s. The game rests while nothing can change, so an
# input's frames are counted from before it was sent: they may all have run by the time
# the command that sent it returns.
frames_on() {  # N [FROM]
  local until=$((${2:-$(recorded)} + $1)) i
  for i in $(seq 600); do
    [ "$(recorded)" -ge "$until" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game ended"
    sleep 0.05
  done
  fail "the game did not go on for $1 frames"
}
# The window's picture now, with the frames recorded before and after it was taken: the
# screen is one of the frames in between (the recording is a frame behind).
checks=()
last=0
check() {  # NAME
  local before shot="$work/shots/$1.png" after
  before="$(recorded)"
  # The picture: the window's top 960 rows, above the status line's band.
  import -window "$wid" -crop 1280x960+0+0 +repage "$shot" 2>/dev/null ||
    fail "cannot capture the window"
  after="$(recorded)"
  checks+=("$1:$((before > 2 ? before - 2 : 0)):$after")
}
at() { local from; from="$(recorded)"; xdotool mousemove --window "$wid" $((scale * $1)) $((scale * $2)); frames_on 3 "$from"; }
click() { local from; from="$(recorded)"; xdotool click "$1"; frames_on 6 "$from"; }
key() { local from; from="$(recorded)"; xdotool key "$1"; frames_on 6 "$from"; }
cell() { at "$(cell_x "$kHumanGridLeft" "$1")" "$(cell_y "$2")"; }     # the left grid
aim() { at "$(cell_x "$kComputerGridLeft" "$1")" "$(cell_y "$2")"; }  # the right grid
fleet() {
  cell 1 1; click 1
  cell 5 3; click 1
  cell 8 4; click 3; click 1
  cell 2 7; click 1
  cell 6 1; click 1; check "$1-fleet"
}
fire() {  # GAME X Y
  local from
  aim "$2" "$3"; from="$(recorded)"; click 1
  frames_on 60 "$from"; check "$1-shot-$2-$3"   # the computer has answered
}
new_game() {  # the clock's next second, then 2
  local now
  now="$(date +%s)"
  while [ "$(date +%s)" = "$now" ]; do sleep 0.05; done
  key 2
}

xdotool mousemove 0 1023
BROADSIDE_RECORD="$recording" "$game" >/dev/null 2>"$work/err" &
pid=$!
wid="$(xvfb_wait_window Broadside 10)" || fail "no window named Broadside"
geometry="$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')"
[ "$geometry" = "1280x992" ] || fail "window is $geometry, expected 1280x992"
xdotool windowfocus --sync "$wid"
# The first frames are run: the window may have had all its events by now.
frames_on 5 0

at "$(entry_x)" "$(entry_y "$kSinglePlayerTop")"; check menu; click 1; check placement
fleet 1; fire 1 4 4; fire 1 0 0
new_game; fleet 2; fire 2 4 4; fire 2 7 2
new_game; fleet 3; fire 3 4 4; fire 3 9 9
key Escape; at "$(entry_x)" "$(entry_y "$kInGameExitTop")"; check over-exit
xdotool click 1
for i in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "still running after Exit Game"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "exit status $status"
[ -s "$work/err" ] && fail "the game wrote on stderr"

# Each new fleet was drawn at a second of its own.
seconds="$(grep -o ' @[0-9,]*$' "$recording" | tr -d ' @' | tr ',' '\n' | sort -u | wc -l)"
[ "$seconds" -ge 3 ] || fail "the recording holds $seconds clock seconds, expected at least 3"

lines="$(recorded)"
ranges=()
for entry in "${checks[@]}"; do
  IFS=: read -r name lo hi <<<"$entry"
  ranges+=("$lo-$hi")
done
shown="$(BROADSIDE_CLOCK=1 BROADSIDE_INPUT="$recording" "$replay" "$work/frames" "${ranges[@]}")" ||
  fail "the replay failed"
# The replay ends where the game did: Exit Game clicked in the last frame, not shown.
[ "$shown" = $((lines - 1)) ] || fail "the replay shows $shown frames, the game $((lines - 1))"

# Each screen against the replay's frames in its range, latest first, each different frame
# compared once; the ranges must be matched in order.
frame() { printf '%s/frames/frame-%05d.png' "$work" "$1"; }
for entry in "${checks[@]}"; do
  IFS=: read -r name lo hi <<<"$entry"
  [ "$lo" -lt "$last" ] && lo=$last
  [ "$hi" -ge "$shown" ] && hi=$((shown - 1))
  matched= seen= differ=
  for ((i = hi; i >= lo; i--)); do
    sum="$(md5sum <"$(frame "$i")")"
    [ "$sum" = "$seen" ] && continue
    seen="$sum"
    convert "$(frame "$i")" -scale $((scale * 100))% "$work/ref.png"
    differ="$(compare -metric AE -fuzz 4% "$work/shots/$name.png" "$work/ref.png" null: 2>&1 || true)"
    if [ "${differ%%.*}" -le "$max_differ" ] 2>/dev/null; then matched=$i; break; fi
  done
  [ -n "$matched" ] || fail "$name: the window matches no replayed frame from $lo to $hi"
  last=$matched
  echo "$name: replayed frame $matched ($differ pixels differ)"
done
echo "ok: ${#checks[@]} screens of a $lines-frame game over $seconds clock seconds match the replay"
