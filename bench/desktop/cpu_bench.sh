#!/usr/bin/env bash
# What the desktop game costs in a window on a private X server, in the situations a player
# leaves it in, side by side with a bare event-driven SDL window (bare_sdl_window pointer:
# it sleeps in SDL_WaitEvent and draws a square where the mouse is at each move):
#   - the pointer still on the main menu, over the grid while placing the fleet and over the
#     computer's grid in the battle (your turn), with no sound device and with one;
#   - the time from a pointer move after a quiet spell to the window showing something new
#     (x11_window latency: the X server's damage report), against the bare window's;
#   - the pointer moving over the main menu (about 60 moves a second), over the grids while
#     placing with the status line shown (it changes as the ship fits or not) and hidden
#     (F2), and a game with a clip playing (the start clip, restarted with key 2 before it
#     ends).
# The sound device is SDL's dummy driver, which pulls blocks in real time as a sound card
# would; "no sound device" names a driver SDL does not have. CPU time at rest is the sum of
# the threads' run time in nanoseconds (/proc/PID/task/*/schedstat: the clock ticks of
# /proc/PID/stat count 0.1 % steps over ten seconds); with the pointer moving or a clip
# playing it is the process's own account in ticks (utime + stime in /proc/PID/stat, which
# keeps the time of the clip player's threads that have ended). Wake-ups are the voluntary
# context switches of all its threads (each sleep that ended); the X server's share is
# printed beside them, and the load average (1, 5 and 15 minutes) at the end of each
# figure. Prints figures; never fails.
#
# usage: bench/desktop/cpu_bench.sh BUILD_DIR [SECONDS]
set -euo pipefail
build="$1"
seconds="${2:-10}"
game="$build/source/flow/broadside"
bare="$build/bench/desktop/bare_sdl_window"
x11_window="$build/tests/platform/x11_window"
. "$(dirname "$0")/../../tests/platform/xvfb_session.sh"
xvfb_start
export BROADSIDE_CLOCK=1700000000
tick="$(getconf CLK_TCK)"
# The window opens at scale 2 on the 1280x1024 screen.
scale=2

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%.0f", n}'; }
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n + 0}'; }
now_ns() { date +%s%N; }

# Starts PROGRAM [ARGS]; sets pid and wid.
start() {
  xdotool mousemove 0 1023
  "$@" >/dev/null 2>&1 &
  pid=$!
  wid="$(xvfb_wait_window Broadside 10)"
}
stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# sample PID: CPU ticks, X server ticks, wake-ups, the time and the threads' run time.
sample() { echo "$(cpu_ticks "$1") $(cpu_ticks "$XVFB_PID") $(wakeups "$1") $(now_ns) $(cpu_ns "$1")"; }
# span BEFORE AFTER [ns]: "CPU % wake-ups/s X-server %" between two samples, the CPU from
# the threads' run time with "ns".
span() {
  awk -v a="$1" -v b="$2" -v hz="$tick" -v ns="${3:-}" 'BEGIN {
    split(a, x); split(b, y); s = (y[4] - x[4]) / 1e9
    cpu = ns ? (y[5] - x[5]) / 1e9 / s : (y[1] - x[1]) / hz / s
    printf "%5.3f %% %6.1f wake-ups/s (X %5.2f %%)", 100 * cpu, (y[3] - x[3]) / s, 100 * (y[2] - x[2]) / hz / s
  }'
}
load() { cut -d' ' -f1-3 /proc/loadavg; }

# still LABEL GAME_PID BARE_PID: both measured over the same $seconds, pointer at rest.
still() {
  local g0 b0 g1 b1
  g0="$(sample "$2")"; b0="$(sample "$3")"
  sleep "$seconds"
  g1="$(sample "$2")"; b1="$(sample "$3")"
  printf '%-46s game %s | bare %s; load %s\n' "$1" "$(span "$g0" "$g1" ns)" \
    "$(span "$b0" "$b1" ns)" "$(load)"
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
# moving LABEL PID: the pointer circling over the window for $seconds.
moving() {
  local a b mover
  # shellcheck disable=SC2046
  xdotool $(moves $((seconds * 70)) "$2") &
  mover=$!
  sleep 0.5
  a="$(sample "$pid")"
  sleep "$seconds"
  b="$(sample "$pid")"
  kill "$mover" 2>/dev/null || true
  wait "$mover" 2>/dev/null || true
  printf '%-46s game %s; load %s\n' "$1" "$(span "$a" "$b")" "$(load)"
}

at() { xdotool mousemove --window "$wid" $((scale * $1)) $((scale * $2)); sleep 0.3; }
click() { xdotool click 1; sleep 0.3; }

# The game and the bare window side by side, the pointer still: on the main menu, over the
# human's grid while placing (after the start clip), over the computer's grid in the battle.
rest_cases() {  # LABEL-SUFFIX
  local suffix="$1" game_pid bare_pid cell
  start "$bare" pointer
  bare_pid=$pid
  xdotool mousemove --window "$wid" 200 200
  start "$game"
  game_pid=$pid
  at 160 160
  sleep 1
  still "main menu, pointer still$suffix" "$game_pid" "$bare_pid"
  at 320 150; click; at 100 200
  sleep 3
  still "placement, pointer still$suffix" "$game_pid" "$bare_pid"
  # The fleet across the left grid, one ship a row, then the pointer on the right grid.
  for cell in 1 3 5 7 9; do
    at 48 $((136 + 27 * cell)); click
  done
  at $((360 + 27 * 4)) $((136 + 27 * 4))
  sleep 1
  still "your turn, pointer still$suffix" "$game_pid" "$bare_pid"
  pid=$game_pid; stop
  pid=$bare_pid; stop
}

echo "CPU use of $game beside $bare pointer, ${seconds} s per figure, $(nproc) cores"
SDL_AUDIODRIVER=none rest_cases ", no sound device"
rest_cases ", sound device"

# Event to shown frame after a quiet spell of 1.5 s, ten moves between two menu entries.
for program in "$game" "$bare pointer"; do
  # shellcheck disable=SC2086
  start $program
  xdotool mousemove --window "$wid" 330 330
  sleep 1
  echo "event to shown frame after 1.5 s at rest, $(basename "${program%% *}")${program#"${program%% *}"}:"
  "$x11_window" latency "$wid" 640 300 640 560 1.5 10 || true
  echo "load $(load)"
  stop
done

start "$game"
moving "main menu, pointer moving" "$wid"
xdotool mousemove --window "$wid" 400 260 click 1
# Placing the carrier, the pointer circling over both grids: the status line under the
# picture changes as the ship fits or does not fit under it (a few times a second), then
# the same with the line hidden (F2). Their difference is what changing the line costs.
sleep 3
moving "placement, pointer moving, status line shown" "$wid"
xdotool key F2
moving "placement, pointer moving, line hidden (F2)" "$wid"
xdotool key F2
# Key 2 restarts the game and its 2.56 s start clip every 2.2 s, so a clip always plays.
xdotool mousemove --window "$wid" 1200 80 $(for i in $(seq $((seconds / 2 + 2))); do printf 'key 2 sleep 2.2 '; done) &
mover=$!
sleep 0.2
a="$(sample "$pid")"
sleep "$seconds"
b="$(sample "$pid")"
printf '%-46s game %s; load %s\n' "game, a clip playing" "$(span "$a" "$b")" "$(load)"
kill "$mover" 2>/dev/null || true
wait "$mover" 2>/dev/null || true
stop
