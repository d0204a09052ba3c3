#!/usr/bin/env bash
# The headless program given bad or failing outside input, one process per case: a bad
# environment variable or script, a folder or file that cannot be written (a full disk is
# a file size limit here), a signal. Each case checks the exit status, that stderr holds
# exactly one short, printable line naming what failed (or nothing), and what the run left
# behind: no half-written frame file, a WAV file whose header agrees with its length or no
# WAV file at all. With the desktop game given too, the signals end it with status 0.
#
# usage: outside_input_test.sh HEADLESS FRAME_FILES_CHECK [DESKTOP_GAME]
set -uo pipefail
headless="$1"
check="$2"
desktop="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
bad() {
  echo "FAIL: $*" >&2
  sed 's/^/  stderr: /' "$work/err" | head -c 2000 >&2
  failed=1
}

# Scripts.
printf -- '- 1 320 240 *100\n' >"$work/still.txt"
printf -- '- 1 320 240 *1000000\n' >"$work/long.txt"
printf -- '- 1 320 240 *200\n' >"$work/two-hundred.txt"
printf -- '- 1 0 0\n1+A 1 0 0\n- 1 0 0\n2+HOME 1 0 0\nA+1 1 0 0\nHOME+2 1 0 0\n' >"$work/names.txt"
printf -- '- 1 0 0\n- 1 0 0\nA 1 0 0 *-18446744073709551615\n' >"$work/negative.txt"
printf -- '- 1 0 0\nA 1 0\0009 0\n' >"$work/nul.txt"
printf -- '- 1 0 0\nA\033]0;x\a\r\001 1 0 0\n' >"$work/control.txt"
{ printf -- '- 1 0 0\n'; head -c 10000000 /dev/zero | tr '\0' 'Q'; printf ' 1 0 0\n'; } >"$work/huge-field.txt"
printf 'frames 1,2\n- 1 320 240 *4\n' >"$work/frames-line.txt"
printf 'frames 1-\n- 1 320 240 *4\n' >"$work/bad-frames-line.txt"
mkdir "$work/folder" "$work/read-only"
chmod 555 "$work/read-only"

# run NAME STATUS PATTERN [VAR=VALUE...]: one headless run with these variables (and a
# file size limit of $limit KiB). PATTERN empty: stderr must be empty; else it must be one
# line of at most 300 printable bytes matching the extended regular expression PATTERN.
limit=unlimited
run() {
  local name="$1" want="$2" pattern="$3" status=0
  shift 3
  (ulimit -f "$limit" && exec env "$@" "$headless") >"$work/out" 2>"$work/err" </dev/null || status=$?
  [ "$status" = "$want" ] || bad "$name: status $status, expected $want"
  if [ -z "$pattern" ]; then
    [ -s "$work/err" ] && bad "$name: wrote on stderr"
  else
    [ "$(wc -l <"$work/err")" = 1 ] || bad "$name: not one line on stderr"
    [ "$(wc -c <"$work/err")" -le 300 ] || bad "$name: $(wc -c <"$work/err") bytes on stderr"
    LC_ALL=C grep -q '[^[:print:]]' "$work/err" && bad "$name: unprintable bytes on stderr"
    grep -Eq -- "$pattern" "$work/err" || bad "$name: stderr does not match $pattern"
  fi
}
fresh() { rm -rf "$work/out-dir" && mkdir "$work/out-dir"; }
ere_quote() { printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g'; }

# BROADSIDE_CLOCK: whole seconds or one line naming it, for every kind of bad value.
for clock in abc 12abc 0x10 '' ' 5' -5 +5 1.5 9223372036854775808 99999999999999999999; do
  run "clock '$clock'" 1 "^broadside: BROADSIDE_CLOCK .*'$(ere_quote "$clock")'" \
    BROADSIDE_CLOCK="$clock" BROADSIDE_INPUT="$work/still.txt"
done
run "clock 0" 0 "" BROADSIDE_CLOCK=0 BROADSIDE_INPUT="$work/still.txt"
run "clock at the top of its range" 0 "" BROADSIDE_CLOCK=9223372036854775807 \
  BROADSIDE_INPUT="$work/still.txt"

# BROADSIDE_INPUT: a folder, a missing file, an endless file, bad lines.
run "input a folder" 1 "^broadside: BROADSIDE_INPUT: .*folder" BROADSIDE_INPUT="$work/folder"
run "input missing" 1 "^broadside: BROADSIDE_INPUT: .*No such file" BROADSIDE_INPUT="$work/none"
run "input endless" 1 "^broadside: BROADSIDE_INPUT: '/dev/zero': larger than 64 MiB" \
  BROADSIDE_INPUT=/dev/zero
run "names joined either way" 0 "" BROADSIDE_INPUT="$work/names.txt"
run "negative count" 1 "line 3: bad repeat count '\*-1844674407" BROADSIDE_INPUT="$work/negative.txt"
run "NUL byte" 1 "line 2: NUL byte" BROADSIDE_INPUT="$work/nul.txt"
run "control bytes" 1 "line 2: bad buttons 'A\\\\x1b\]0;x\\\\x07'$" \
  BROADSIDE_INPUT="$work/control.txt"
run "10 MB field" 1 "line 2: bad buttons 'Q{40}'\.\.\.$" BROADSIDE_INPUT="$work/huge-field.txt"
run "bad frames line" 1 "line 1: bad frame or range '1-'" BROADSIDE_INPUT="$work/bad-frames-line.txt"

# BROADSIDE_FRAMES_DIR and BROADSIDE_FRAMES, checked at start-up.
run "frames folder missing" 1 "^broadside: BROADSIDE_FRAMES_DIR .*none.*No such file" \
  BROADSIDE_INPUT="$work/still.txt" BROADSIDE_FRAMES_DIR="$work/none"
run "frames folder a file" 1 "^broadside: BROADSIDE_FRAMES_DIR .*not a folder" \
  BROADSIDE_INPUT="$work/still.txt" BROADSIDE_FRAMES_DIR="$work/still.txt"
run "frames folder takes no files" 1 "^broadside: BROADSIDE_FRAMES_DIR '/proc': cannot write" \
  BROADSIDE_INPUT="$work/still.txt" BROADSIDE_FRAMES_DIR=/proc
if [ "$(id -u)" != 0 ]; then  # root writes into a read-only folder all the same
  run "frames folder read-only" 1 "^broadside: BROADSIDE_FRAMES_DIR .*cannot write.*Permission" \
    BROADSIDE_INPUT="$work/still.txt" BROADSIDE_FRAMES_DIR="$work/read-only"
fi
run "frame list without a folder" 1 "^broadside: BROADSIDE_FRAMES needs BROADSIDE_FRAMES_DIR" \
  BROADSIDE_INPUT="$work/still.txt" BROADSIDE_FRAMES=1
for list in x 3-1 -1 1-2-3 1000000000; do
  fresh
  run "frame list '$list'" 1 "^broadside: BROADSIDE_FRAMES: bad frame or range" \
    BROADSIDE_INPUT="$work/still.txt" BROADSIDE_FRAMES_DIR="$work/out-dir" BROADSIDE_FRAMES="$list"
done

# Frames on demand: only the frames named are written, by the environment and the script.
fresh
run "frames named" 0 "" BROADSIDE_INPUT="$work/still.txt" BROADSIDE_FRAMES_DIR="$work/out-dir" \
  BROADSIDE_FRAMES="0, 5-7,99 150"
[ "$(ls "$work/out-dir" | tr '\n' ' ')" = "frame-00000.png frame-00005.png frame-00006.png frame-00007.png frame-00099.png " ] ||
  bad "frames named: wrote $(ls "$work/out-dir" | tr '\n' ' ')"
fresh
run "frames named by the script" 0 "" BROADSIDE_INPUT="$work/frames-line.txt" \
  BROADSIDE_FRAMES_DIR="$work/out-dir" BROADSIDE_FRAMES=3
[ "$(ls "$work/out-dir" | tr '\n' ' ')" = "frame-00001.png frame-00002.png frame-00003.png " ] ||
  bad "frames named by the script: wrote $(ls "$work/out-dir" | tr '\n' ' ')"

# BROADSIDE_WAV: a file that cannot be made, and a disk that fills up.
run "WAV in a missing folder" 1 "^broadside: BROADSIDE_WAV: cannot write .*No such file" \
  BROADSIDE_INPUT="$work/still.txt" BROADSIDE_WAV="$work/none/out.wav"
fresh
limit=64  # KiB: the 100 frames of sound need 313
run "WAV on a full disk" 1 "^broadside: cannot write '.*out\.wav': File too large" \
  BROADSIDE_INPUT="$work/still.txt" BROADSIDE_WAV="$work/out-dir/out.wav"
[ -e "$work/out-dir/out.wav" ] && bad "WAV on a full disk: the broken file was left"
# Frames on a full disk: the run ends at the first failed write and leaves no broken file.
fresh
limit=32  # KiB: less than a frame
run "frames on a full disk" 1 "^broadside: cannot write '.*/frame-000[0-9][0-9]\.png': File too large" \
  BROADSIDE_INPUT="$work/still.txt" BROADSIDE_FRAMES_DIR="$work/out-dir"
"$check" "$work/out-dir" >/dev/null || bad "frames on a full disk: a broken file was left"
limit=unlimited

# BROADSIDE_RECORD: a recording that cannot be written ends the run with one line, and what
# it holds is whole lines (a file size limit would cut one), so it replays.
run "recording to a full disk" 1 "^broadside: cannot write the recording '/dev/full': No space left on device$" \
  BROADSIDE_INPUT="$work/still.txt" BROADSIDE_RECORD=/dev/full
fresh
limit=1  # KiB: the header and 79 frames' lines, and a third of the next
run "recording over a file size limit" 1 "^broadside: cannot write the recording '.*rec\.txt': File too large$" \
  BROADSIDE_INPUT="$work/two-hundred.txt" BROADSIDE_RECORD="$work/out-dir/rec.txt"
limit=unlimited
[ "$(tail -c 1 "$work/out-dir/rec.txt" | od -An -tx1 | tr -d ' ')" = 0a ] ||
  bad "recording over a file size limit: it ends in a cut line"
run "replay of a recording cut short" 0 "" BROADSIDE_INPUT="$work/out-dir/rec.txt"

# Signals: the run ends at the end of a frame with 128 + the signal's number, its last
# frame file and its WAV whole. The signal is sent once the handlers are in place (the
# process's caught-signal mask shows them) and the first frame was written.
caught() {  # PID: SIGHUP, SIGINT and SIGTERM are caught
  local mask
  mask="$(sed -n 's/^SigCgt:\t//p' "/proc/$1/status" 2>/dev/null)" || return 1
  [ -n "$mask" ] && [ $((0x$mask & 0x4003)) = $((0x4003)) ]
}
wait_for() {  # SECONDS COMMAND...: until the command succeeds, or give up
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
signal_case() {  # SIGNAL STATUS PROGRAM [VAR=VALUE...]: the status a signal ends it with
  local sig="$1" want="$2" program="$3" pid status=0
  shift 3
  # A shell without job control starts background programs with SIGINT ignored, which the
  # program then rightly keeps; env gives it the default back.
  env --default-signal=INT "$@" "$program" >"$work/out" 2>"$work/err" </dev/null &
  pid=$!
  if ! wait_for 60 caught "$pid" || ! wait_for 60 test -e "$work/out-dir/frame-00000.png"; then
    bad "$(basename "$program") SIG$sig: did not start"
    kill -KILL "$pid"
  fi
  kill "-$sig" "$pid"
  wait "$pid" || status=$?
  [ "$status" = "$want" ] || bad "$(basename "$program") SIG$sig: status $status, expected $want"
  [ -s "$work/err" ] && bad "$(basename "$program") SIG$sig: wrote on stderr"
}
for sig in HUP INT TERM; do
  fresh
  signal_case "$sig" $((128 + $(kill -l "$sig"))) "$headless" BROADSIDE_INPUT="$work/long.txt" \
    BROADSIDE_FRAMES_DIR="$work/out-dir" BROADSIDE_WAV="$work/out-dir/out.wav"
  # Every shown frame was written, and its sound: as many frames as the WAV holds.
  result="$("$check" "$work/out-dir" "$work/out-dir/out.wav")" || bad "SIG$sig: broken files left"
  set -- $result
  [ "$2" = "$4" ] || bad "SIG$sig: $2 frame files but $4 frames of sound"
done
if [ -n "$desktop" ]; then
  for sig in HUP INT TERM; do
    fresh
    : >"$work/out-dir/frame-00000.png"  # the desktop game writes no frames: start at once
    signal_case "$sig" 0 "$desktop" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  done
  # The desktop game says once that its recording cannot be written and plays on: it is
  # still running afterwards, and a signal ends it as usual.
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy BROADSIDE_RECORD=/dev/full \
    "$desktop" >"$work/out" 2>"$work/err" </dev/null &
  pid=$!
  wait_for 60 test -s "$work/err" || bad "desktop recording to a full disk: said nothing"
  status=0
  if kill -TERM "$pid"; then
    wait "$pid" || status=$?
  else
    bad "desktop recording to a full disk: the game ended"
  fi
  [ "$status" = 0 ] || bad "desktop recording to a full disk: status $status"
  [ "$(cat "$work/err")" = "broadside: cannot write the recording '/dev/full': No space left on device" ] ||
    bad "desktop recording to a full disk: not the one line expected"
fi

[ "$failed" = 0 ] && echo "ok: every case"
exit "$failed"
