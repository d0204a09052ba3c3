#!/usr/bin/env bash
# CPU share of one core that the desktop game takes in a window on a private X server, in
# the situations a player leaves it in:
#   - the main menu with the pointer still over it;
#   - the main menu with the pointer moving over the entries (about 60 moves a second);
#   - a game with a clip playing (the start clip, restarted with key 2 before it ends).
# The first two are measured without a sound device (as on the X server here) and with
# SDL's disk audio driver writing to /dev/null, which pulls and mixes blocks in real time
# as a sound card would; the clip needs the latter. CPU time is the process's own account
# (utime + stime in /proc/PID/stat, which keeps the time of threads that have ended); the
# X server's share is printed beside it, and so is how often the frame loop's thread went to
# sleep by itself (voluntary context switches of the main thread: one sleep per frame makes
# about 60 a second; a busy wait would make next to none), and the load average (1, 5 and
# 15 minutes) at the end of each figure. Prints figures; never fails.
#
# usage: bench/desktop/cpu_bench.sh BUILD_DIR [SECONDS]
set -euo pipefail
build="$1"
seconds="${2:-10}"
game="$build/source/flow/broadside"
. "$(dirname "$0")/../../tests/platform/xvfb_session.sh"
xvfb_start
export BROADSIDE_CLOCK=1700000000
tick="$(getconf CLK_TCK)"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
sleeps() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/task/$1/status"; }
now_ns() { date +%s%N; }

# Starts the game; sets pid and wid.
start_game() {
  xdotool mousemove 0 1023
  "$game" >/dev/null 2>&1 &
  pid=$!
  wid="$(xvfb_wait_window Broadside 10)"
}
stop_game() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# measure LABEL: CPU of the game and of the X server while the background driver (if any)
# runs, over $seconds.
measure() {
  local c0 x0 s0 t0 c1 x1 s1 t1
  c0="$(cpu_ticks "$pid")"; x0="$(cpu_ticks "$XVFB_PID")"; s0="$(sleeps "$pid")"; t0="$(now_ns)"
  sleep "$seconds"
  c1="$(cpu_ticks "$pid")"; x1="$(cpu_ticks "$XVFB_PID")"; s1="$(sleeps "$pid")"; t1="$(now_ns)"
  awk -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v z=$((s1 - s0)) -v ns=$((t1 - t0)) -v hz="$tick" -v what="$1" \
    -v load="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
    s = ns / 1e9
    printf "%-44s game %5.2f %% of one core (%d ms CPU in %.1f s); X server %5.2f %%; frame loop slept %.1f times/s; load %s\n", what, 100 * c / hz / s, 1000 * c / hz, s, 100 * x / hz / s, z / s, load
  }'
}

# A chain of pointer moves in one xdotool process: a circle over the menu's entries.
moves() {
  local pi
  pi="$(sed -n 's/^constexpr double kPi = \([0-9.]*\);.*/\1/p' "$(dirname "$0")/../../platform/include/numbers.h")"
  awk -v n="$1" -v w="$2" -v pi="$pi" 'BEGIN {
    for (i = 0; i < n; i++) {
      a = i * 2 * pi / 90
      printf "mousemove --window %s %d %d sleep 0.016 ", w, 640 + 300 * cos(a), 500 + 260 * sin(a)
    }
  }'
}

run_menu_cases() {  # LABEL-SUFFIX
  start_game
  xdotool mousemove --window "$wid" 160 160
  sleep 2
  measure "main menu, pointer still$1"
  # shellcheck disable=SC2046
  xdotool $(moves $((seconds * 70)) "$wid") &
  local mover=$!
  sleep 0.5
  measure "main menu, pointer moving$1"
  kill "$mover" 2>/dev/null || true
  wait "$mover" 2>/dev/null || true
  stop_game
}

echo "CPU use of $game, ${seconds} s per figure, $(nproc) cores"
# SDL has no driver of that name: no sound device.
SDL_AUDIODRIVER=none run_menu_cases ", no sound device"
run_menu_cases ", sound device"
start_game
xdotool mousemove --window "$wid" 400 260 click 1
sleep 0.3
# Key 2 restarts the game and its 2.56 s start clip every 2.2 s, so a clip always plays.
xdotool mousemove --window "$wid" 1200 80 $(for i in $(seq $((seconds / 2 + 2))); do printf 'key 2 sleep 2.2 '; done) &
mover=$!
sleep 0.2
measure "game, a clip playing"
kill "$mover" 2>/dev/null || true
wait "$mover" 2>/dev/null || true
stop_game
