#!/usr/bin/env bash
# The desktop window's start-up time and idle cost, on a private X server:
#  - from launch to the moment the window is mapped on the X server (median of several
#    starts), and, for a program that prints "shown <ms>" (the frame-loop probe), to its
#    first shown frame;
#  - the CPU share of one core while the program sits on a still frame with the pointer
#    resting over the picture (the probe's menu-like frame, or the game's main menu).
# Prints figures; never fails on them.
#
# usage: sdl_window_bench.sh X11_WINDOW PROGRAM [IDLE_SECONDS]
#   X11_WINDOW is the helper built under tests/platform; PROGRAM e.g. probe_sdl or broadside
set -euo pipefail
x11="$1"
program="$2"
idle="${3:-20}"
. "$(dirname "$0")/../../tests/platform/xvfb_session.sh"
xvfb_start

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

runs=9
: >"$XVFB_DIR/mapped"
: >"$XVFB_DIR/shown"
for i in $(seq $runs); do
  # The watcher reports the moment the window is mapped.
  coproc WATCH { "$x11" watch Broadside; }
  watch_pid=$WATCH_PID
  exec {watch_out}<&"${WATCH[0]}"
  read -r ready <&"$watch_out"
  # The launch time is taken in the forked shell right before exec.
  (launch="${EPOCHREALTIME/./}000"; echo "$launch" >"$XVFB_DIR/launch"
   BROADSIDE_LAUNCH_NS="$launch" exec "$program" >"$XVFB_DIR/out" 2>/dev/null) &
  pid=$!
  read -r mapped <&"$watch_out"
  # Stay out of the way (no process started) while the program reaches its first frame.
  sleep 1.5
  wait "$watch_pid" 2>/dev/null || true
  exec {watch_out}<&-
  echo "$(( (mapped - $(cat "$XVFB_DIR/launch")) / 1000 ))" |
    awk '{printf "%.1f\n", $1 / 1000}' >>"$XVFB_DIR/mapped"
  wid="$(xvfb_wait_window Broadside 5)"
  "$x11" close "$wid"
  wait "$pid" || true
  sed -n 's/^shown //p' "$XVFB_DIR/out" >>"$XVFB_DIR/shown"
done
echo "start-up, median of $runs: launch to window mapped $(median <"$XVFB_DIR/mapped") ms" \
  "(all: $(tr '\n' ' ' <"$XVFB_DIR/mapped"))"
if [ -s "$XVFB_DIR/shown" ]; then
  echo "  launch to first frame shown $(median <"$XVFB_DIR/shown") ms" \
    "(all: $(tr '\n' ' ' <"$XVFB_DIR/shown"))"
fi

# Idle: the pointer rests over the picture away from any menu entry; nothing changes.
"$program" >"$XVFB_DIR/out" 2>/dev/null &
pid=$!
wid="$(xvfb_wait_window Broadside 10)"
xdotool mousemove --window "$wid" 100 100
sleep 2
# CPU time of every thread of the program, in nanoseconds (the scheduler's own account).
cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{s += $1} END {printf "%d", s}'; }
t0="$(date +%s%N)"
c0="$(cpu_ns)"
sleep "$idle"
c1="$(cpu_ns)"
t1="$(date +%s%N)"
"$x11" close "$wid"
status=0
wait "$pid" || status=$?
awk -v c="$((c1 - c0))" -v ns="$((t1 - t0))" -v st="$status" 'BEGIN {
  printf "idle, pointer still: %.2f %% of one core over %.1f s (%.1f ms of CPU); exit status %d\n", 100 * c / ns, ns / 1e9, c / 1e6, st
}'
# The probe reports its frame count and run time at exit: the pacing's frame rate.
if grep -q '^exit ' "$XVFB_DIR/out"; then
  awk '/^exit / {printf "frame rate over the whole run: %.2f frames per second (%d frames in %.1f s)\n", $2 / ($4 / 1000), $2, $4 / 1000}' "$XVFB_DIR/out"
fi
