#!/usr/bin/env bash
# Random play through the real frame loop, checked from outside: seeded random input scripts
# (pointer anywhere on and off the picture, sometimes not valid, and the buttons A, B, HOME,
# 1 and 2 pressed and held at random) run by the headless program. The run must end either
# at the script's end or in a frame where A went down over an exit entry, with status 0, and
# every frame it wrote (a sample, and the last) must be a whole, fully opaque picture.
# Built with the sanitizers, any report makes the run fail.
#
# usage: random_play_test.sh HEADLESS FRAME_FILES_CHECK [FRAMES_PER_SEED]
set -euo pipefail
headless="$1"
check="$2"
frames="${3:-150000}"
. "$(dirname "$0")/../../scripts/layout.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:abort_on_error=1" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:halt_on_error=1"

for seed in 11 12 13; do
  # One frame a line: HELD VALID X Y. Column E marks a line whose A could choose an exit
  # entry (A held, pointer valid over either menu's exit entry); such a press is rare, so
  # most runs go deep into games.
  awk -v seed="$seed" -v n="$frames" -v left="$kMenuLeft" -v width="$kEntryWidth" \
      -v height="$kEntryHeight" -v main_exit="$kMainExitTop" -v game_exit="$kInGameExitTop" '
    function over_exit(x, y) {
      return x >= left && x <= left + width &&
             ((y >= main_exit && y <= main_exit + height) || (y >= game_exit && y <= game_exit + height))
    }
    BEGIN {
      srand(seed)
      x = 320; y = 240
      for (i = 0; i < n; i++) {
        r = rand()
        if (r < 0.02) { x = rand() * 700 - 30; y = rand() * 540 - 30 }
        else { x += (rand() - 0.5) * 40; y += (rand() - 0.5) * 40 }
        valid = rand() < 0.95 ? 1 : 0
        held = ""
        if (rand() < 0.08) held = held "+A"
        if (rand() < 0.05) held = held "+B"
        if (rand() < 0.004) held = held "+HOME"
        if (rand() < 0.004) held = held "+1"
        if (rand() < 0.002) held = held "+2"
        exit_press = valid && index(held, "A") && over_exit(x, y)
        if (exit_press && rand() < 0.995) { sub(/\+A/, "", held); exit_press = 0 }
        if (held == "") held = "-"; else held = substr(held, 2)
        printf "%s %d %.2f %.2f\n", held, valid, x, y > "/dev/stdout"
        printf "%d\n", exit_press > "/dev/stderr"
      }
    }' >"$work/script.txt" 2>"$work/exits.txt"
  mkdir -p "$work/frames-$seed"
  status=0
  BROADSIDE_CLOCK=$((1700000000 + seed)) BROADSIDE_INPUT="$work/script.txt" \
    BROADSIDE_FRAMES_DIR="$work/frames-$seed" BROADSIDE_FRAMES="$(seq -s, 0 997 "$frames"),$((frames - 1))" \
    BROADSIDE_WAV="$work/out-$seed.wav" "$headless" >"$work/out.txt" 2>"$work/err.txt" || status=$?
  if [ "$status" -ne 0 ] || [ -s "$work/err.txt" ]; then
    echo "seed $seed: status $status" >&2
    head -c 4000 "$work/err.txt" >&2
    exit 1
  fi
  # Frames shown, from the sound captured: one video frame of sound per shown frame.
  read -r _ written _ shown < <("$check" "$work/frames-$seed" "$work/out-$seed.wav")
  if [ "$shown" -lt "$frames" ]; then
    # Not shown: the frame of line shown+1 (counted from 1) ended the program there.
    if [ "$(sed -n "$((shown + 1))p" "$work/exits.txt")" != 1 ]; then
      echo "seed $seed: the run ended after $shown of $frames frames, not at an exit entry" >&2
      exit 1
    fi
  elif [ "$shown" -ne "$frames" ]; then
    echo "seed $seed: $shown frames shown for a script of $frames" >&2
    exit 1
  fi
  echo "seed $seed: $shown of $frames frames shown, $written written and checked"
  rm -rf "$work/frames-$seed"
done
