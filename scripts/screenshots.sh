#!/usr/bin/env bash
# Makes the README's screenshots (docs/menu.png, docs/placement.png, docs/battle.png): the
# headless game plays a scripted game with the clock fixed, and the frames of three quiet
# moments are kept. The same build and script always give the same pictures.
#
# usage: scripts/screenshots.sh [BUILD_DIR]     (default: build; configured if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/layout.sh
build="${1:-build}"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target broadside-headless >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The input script, one line per frame (format in platform/headless/headless.h); frame
# counts the lines written so far, so a frame's file is frame-<index>.png.
script="$work/input.txt"
: >"$script"
frame=0
hold() {  # HELD X Y [FRAMES]
  local n="${4:-1}"
  echo "$1 1 $2 $3 *$n" >>"$script"
  frame=$((frame + n))
}
last() { printf '%s/frames/frame-%05d.png' "$work" $((frame - 1)); }
aim_x() { cell_x "$kComputerGridLeft" "$1"; }  # centre of a column of the right grid
click() { hold "$1" "$2" "$3"; hold - "$2" "$3" 8; }

declare -A keep
# The main menu, the pointer resting over Single Player.
over_single=($((kMenuLeft + 32)) $((kSinglePlayerTop + 13)))
hold - "${over_single[@]}" 30
keep[menu]="$(last)"
click A "${over_single[@]}"
# Placement: carrier and battleship lying down, the destroyer stood up, and the submarine
# shown lying down where the pointer rests.
click A "$(cell_x $kHumanGridLeft 1)" "$(cell_y 1)"
click A "$(cell_x $kHumanGridLeft 5)" "$(cell_y 3)"
click B "$(cell_x $kHumanGridLeft 8)" "$(cell_y 4)"
click A "$(cell_x $kHumanGridLeft 8)" "$(cell_y 4)"
click B "$(cell_x $kHumanGridLeft 2)" "$(cell_y 7)"
hold - "$(cell_x $kHumanGridLeft 2)" "$(cell_y 7)" 20
keep[placement]="$(last)"
click A "$(cell_x $kHumanGridLeft 2)" "$(cell_y 7)"
click A "$(cell_x $kHumanGridLeft 6)" "$(cell_y 9)"
hold - "$(cell_x $kHumanGridLeft 6)" "$(cell_y 9)" 2
# The battle: shots across the right grid, each answered by the computer about a second
# later, then the pointer resting over the next cell.
for c in "4 4" "5 4" "3 4" "6 4" "4 3" "4 5" "7 1" "1 7" "8 8" "2 2" "6 6" "0 9" "9 0" "7 4" \
         "5 7" "2 5" "8 2" "1 1"; do
  set -- $c
  hold A "$(aim_x "$1")" "$(cell_y "$2")"
  hold - "$(aim_x "$1")" "$(cell_y "$2")" 64
done
hold - "$(aim_x 6)" "$(cell_y 2)" 20
keep[battle]="$(last)"

mkdir -p "$work/frames"
BROADSIDE_CLOCK=1700000000 BROADSIDE_INPUT="$script" BROADSIDE_FRAMES_DIR="$work/frames" \
  "$build/source/flow/broadside-headless"
mkdir -p docs
for name in menu placement battle; do
  cp "${keep[$name]}" "docs/$name.png"
  echo "docs/$name.png"
done
