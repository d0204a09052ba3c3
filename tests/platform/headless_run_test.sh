#!/bin/sh
# A scripted headless run of the frame-loop probe: the input script arrives frame by frame,
# the run ends by itself when the script runs out, every shown frame is written as a PNG,
# and a second run gives the same files, byte for byte.
#
# usage: headless_run_test.sh PROBE SCRIPT
set -eu
probe="$1"
script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/expected" <<'END'
video
pointer 0 0 0
shown
pointer 1 100 50
down A
pointer 1 101.5 50.5
pointer 0 101.5 50.5
down HOME
pointer 1 320 240
exit 10
END

for run in 1 2; do
  mkdir "$work/frames$run"
  BROADSIDE_INPUT="$script" BROADSIDE_FRAMES_DIR="$work/frames$run" "$probe" >"$work/out$run"
  # Timings vary from run to run; the rest must not.
  sed -e 's/^shown .*/shown/' -e 's/^video .*/video/' -e 's/^exit \([0-9]*\) .*/exit \1/' "$work/out$run" >"$work/got$run"
  if ! cmp -s "$work/expected" "$work/got$run"; then
    echo "FAIL: run $run printed:" >&2
    cat "$work/out$run" >&2
    exit 1
  fi
done

count="$(ls "$work/frames1" | wc -l)"
if [ "$count" != 10 ]; then
  echo "FAIL: $count frames written, expected 10" >&2
  exit 1
fi
for f in "$work/frames1"/*; do
  cmp -s "$f" "$work/frames2/$(basename "$f")" || { echo "FAIL: $(basename "$f") differs" >&2; exit 1; }
done
# The pointer moved between frames 1 and 5, so those two frames must differ.
if cmp -s "$work/frames1/frame-00001.png" "$work/frames1/frame-00005.png"; then
  echo "FAIL: frames 1 and 5 are the same" >&2
  exit 1
fi
echo "ok: 10 frames, identical in both runs"
