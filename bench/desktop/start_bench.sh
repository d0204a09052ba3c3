#!/usr/bin/env bash
# The desktop game's start, from launch to its window mapped on a private X server (the
# moment the X server maps it), and the CPU time the program has spent by then, median of
# several starts of each, taken in turn so that all share the machine's load:
#   - a bare SDL window (bare_sdl_window: SDL's video and one window, nothing else), the
#     reference, with the Compose table of the locale that SDL's input method reads;
#   - the same with an empty Compose table (XCOMPOSEFILE=/dev/null);
#   - the game with the locale's Compose table, as it started before it chose an empty one;
#   - the game as it starts.
# The locale is the environment's, or C.UTF-8 when it has none. Prints figures; never fails.
#
# usage: bench/desktop/start_bench.sh BUILD_DIR [STARTS]
set -euo pipefail
build="$1"
runs="${2:-11}"
game="$build/source/flow/broadside"
bare="$build/bench/desktop/bare_sdl_window"
x11="$build/tests/platform/x11_window"
. "$(dirname "$0")/../../tests/platform/xvfb_session.sh"
export LANG="${LANG:-C.UTF-8}"
locale="${LC_ALL:-${LC_CTYPE:-$LANG}}"
compose="$(awk -v l="$locale" '$2 == l {print "/usr/share/X11/locale/" $1; exit}' \
  /usr/share/X11/locale/compose.dir 2>/dev/null)"
[ -n "$compose" ] || compose=/dev/null
xvfb_start

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# One start: prints "<ms to mapped> <CPU ms by then>". The CPU time (the scheduler's account
# of the program's threads) is read right after the X server reports the map, so it may
# count a little of what follows. Without COMPOSE_FILE, XCOMPOSEFILE is left unset.
start_once() {  # PROGRAM [COMPOSE_FILE]
  local launch mapped cpu pid wid ready
  coproc WATCH { "$x11" watch Broadside; }
  local watch_pid=$WATCH_PID
  exec {watch_out}<&"${WATCH[0]}"
  read -r ready <&"$watch_out"
  # The launch time is taken in the forked shell right before exec.
  (if [ -n "${2:-}" ]; then export XCOMPOSEFILE="$2"; else unset XCOMPOSEFILE; fi
   echo "${EPOCHREALTIME/./}000" >"$XVFB_DIR/launch"
   exec "$1" >/dev/null 2>&1) &
  pid=$!
  read -r mapped <&"$watch_out"
  cpu="$(cat /proc/"$pid"/task/*/schedstat | awk '{s += $1} END {printf "%d", s}')"
  wait "$watch_pid" 2>/dev/null || true
  exec {watch_out}<&-
  wid="$(xvfb_wait_window Broadside 5)"
  "$x11" close "$wid"
  wait "$pid" || true
  awk -v m="$mapped" -v l="$(cat "$XVFB_DIR/launch")" -v c="$cpu" \
    'BEGIN {printf "%.1f %.1f\n", (m - l) / 1e6, c / 1e6}'
}

names=("bare SDL window, locale's Compose table" "bare SDL window, empty Compose table"
       "game, locale's Compose table (as before)" "game")
programs=("$bare" "$bare" "$game" "$game")
tables=("$compose" /dev/null "$compose" "")
for i in 0 1 2 3; do : >"$XVFB_DIR/row$i"; done
for run in $(seq "$runs"); do
  for i in 0 1 2 3; do
    start_once "${programs[$i]}" "${tables[$i]}" >>"$XVFB_DIR/row$i"
  done
done
echo "start to window mapped, median of $runs starts each (locale $locale, $compose);" \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
for i in 0 1 2 3; do
  printf '  %-42s %6.1f ms, CPU %5.1f ms by then (all: %s)\n' "${names[$i]}" \
    "$(awk '{print $1}' "$XVFB_DIR/row$i" | median)" "$(awk '{print $2}' "$XVFB_DIR/row$i" | median)" \
    "$(awk '{printf "%s ", $1}' "$XVFB_DIR/row$i")"
done
