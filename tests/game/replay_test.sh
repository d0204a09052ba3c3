#!/usr/bin/env bash
# A headless game recorded with BROADSIDE_RECORD and replayed from the recording gives the
# same frames and the same sound. The game is three games in one run, each new fleet drawn
# at another second of the clock (one of them while the clock turns to the next second
# between two ships), with shots fired and answered, so the frames depend on the clock:
# the replay must take the clock from the recording (it runs with BROADSIDE_CLOCK set to
# something else), and without the clock's answers the same input gives other frames.
#
# The runs print a digest of every frame they show (frame_digests), which is all the
# comparison needs.
#
# usage: replay_test.sh FRAME_DIGESTS
set -euo pipefail
digests="$1"
. "$(dirname "$0")/../../scripts/layout.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The input: a press is one frame, then four quiet ones with the pointer where it is.
script="$work/input.txt"
: >"$script"
at() { px=$1 py=$2; }
press() {  # HELD [@SECONDS,...]
  echo "$1 1 $px $py ${2:-}" >>"$script"
  echo "- 1 $px $py *4" >>"$script"
}
cell() { at "$(cell_x "$kHumanGridLeft" "$1")" "$(cell_y "$2")"; }     # the left grid
aim() { at "$(cell_x "$kComputerGridLeft" "$1")" "$(cell_y "$2")"; }  # the right grid
fleet() {
  cell 1 1; press A
  cell 5 3; press A
  cell 8 4; press B; press A
  cell 2 7; press A
  cell 6 1; press A
}
fire() {
  aim "$1" "$2"; press A
  echo "- 1 $px $py *60" >>"$script"  # the computer answers
}
at "$(entry_x)" "$(entry_y "$kSinglePlayerTop")"; press A @1000  # Single Player: the fleet of second 1000
fleet; fire 4 4; fire 0 0
press 2 @2000,2000,2001                   # new game, the clock turning after two ships
fleet; fire 4 4; fire 7 2
press 2 @3000                             # new game
fleet; fire 4 4; fire 9 9
frames_in="$(awk '{n = ($NF ~ /^\*/) ? substr($NF, 2) : 1; s += n} END {print s}' "$script")"

run() {  # NAME INPUT [CLOCK] [RECORDING]: the frames' digests in NAME.txt, the sound in NAME.wav
  env ${3:+BROADSIDE_CLOCK=$3} BROADSIDE_INPUT="$2" BROADSIDE_WAV="$work/$1.wav" \
    ${4:+BROADSIDE_RECORD=$4} "$digests" >"$work/$1.txt" || fail "the $1 run failed"
}
run played "$script" "" "$work/recording.txt"
run replayed "$work/recording.txt" 1

recording="$work/recording.txt"
lines="$(grep -vc '^#' "$recording")"
[ "$lines" = "$frames_in" ] || fail "$lines lines recorded for $frames_in frames played"
for answers in @1000 @2000,2000,2001 @3000; do
  [ "$(grep -c -- " $answers\$" "$recording")" = 1 ] || fail "the clock's answers $answers are not recorded once"
done
[ "$(grep -c ' @' "$recording")" = 3 ] || fail "clock answers recorded where the clock gave nothing new"

# The script runs out at the scan after its last frame, which ends the run unshown.
shown="$(wc -l <"$work/played.txt")"
[ "$shown" = "$frames_in" ] || fail "$shown frames shown for $frames_in frames of input"
[ "$(wc -l <"$work/replayed.txt")" = "$shown" ] || fail "the replay shows $(wc -l <"$work/replayed.txt") frames, the game $shown"
cmp "$work/played.txt" "$work/replayed.txt" >&2 || fail "the replay's frames differ from the game's"
cmp -s "$work/played.wav" "$work/replayed.wav" || fail "the replay's sound differs from the game's"

# The same input with the clock fixed instead ends on another picture.
sed 's/ @[0-9,]*//' "$script" >"$work/unclocked.txt"
run unclocked "$work/unclocked.txt" 1
[ "$(tail -1 "$work/played.txt")" != "$(tail -1 "$work/unclocked.txt")" ] ||
  fail "the clock's answers change nothing"
echo "ok: $lines frames recorded; the replay shows the same $shown frames and sound"
