#!/usr/bin/env bash
# The desktop window's start-up time and idle cost, on a private X server: the time from
# launch until the window is open and until the first frame is shown (median of several
# starts), and the CPU share of one core while a menu-like frame sits still under a still
# pointer. Prints figures; never fails on them.
#
# usage: sdl_window_bench.sh PROBE_SDL X11_WINDOW [IDLE_SECONDS]
#   (both built under tests/platform: probe_sdl and x11_window)
set -euo pipefail
probe="$1"
x11="$2"
idle="${3:-20}"
. "$(dirname "$0")/../../tests/platform/xvfb_session.sh"
xvfb_start

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

runs=9
: >"$XVFB_DIR/video"
: >"$XVFB_DIR/shown"
for i in $(seq $runs); do
  # The launch time is taken in the forked shell right before exec, with no process of
  # its own in between.
  (BROADSIDE_LAUNCH_NS="${EPOCHREALTIME/./}000" exec "$probe" >"$XVFB_DIR/out" 2>/dev/null) &
  pid=$!
  for t in $(seq 200); do grep -q '^shown' "$XVFB_DIR/out" && break; sleep 0.02; done
  wid="$(xvfb_wait_window Broadside 5)"
  "$x11" close "$wid"
  wait "$pid"
  sed -n 's/^video //p' "$XVFB_DIR/out" >>"$XVFB_DIR/video"
  sed -n 's/^shown //p' "$XVFB_DIR/out" >>"$XVFB_DIR/shown"
done
echo "start-up, median of $runs (launch to window open / to first frame shown):" \
  "$(median <"$XVFB_DIR/video") ms / $(median <"$XVFB_DIR/shown") ms"
echo "  all runs, window open: $(tr '\n' ' ' <"$XVFB_DIR/video")"
echo "  all runs, first frame: $(tr '\n' ' ' <"$XVFB_DIR/shown")"

# Idle: the pointer rests on the picture; nothing changes from frame to frame.
"$probe" >"$XVFB_DIR/out" 2>/dev/null &
pid=$!
wid="$(xvfb_wait_window Broadside 10)"
xdotool mousemove --window "$wid" 400 300
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz="$(getconf CLK_TCK)"
t0="$(date +%s%N)"
c0="$(ticks)"
sleep "$idle"
c1="$(ticks)"
t1="$(date +%s%N)"
"$x11" close "$wid"
wait "$pid"
frames="$(sed -n 's/^exit \([0-9]*\).*/\1/p' "$XVFB_DIR/out")"
awk -v c="$((c1 - c0))" -v hz="$hz" -v ns="$((t1 - t0))" -v f="$frames" 'BEGIN {
  s = ns / 1e9
  printf "idle menu, pointer still: %.2f %% of one core over %.1f s (%d CPU ticks at %d Hz)\n", 100 * c / hz / s, s, c, hz
  printf "  frames run in the whole session: %d\n", f
}'
