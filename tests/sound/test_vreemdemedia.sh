#!/usr/bin/env bash
# The built game with odd things in place of all its pictures, its effect
# sounds and its start-up tune: a named pipe, a link to /dev/zero, a 2 GB
# sparse file. Each time it must reach the name prompt over its main screen,
# use no more memory than a normal start (give or take a few MB), and end
# with status 0 on SIGTERM.
# Usage: test_vreemdemedia.sh PATH/TO/zolvander
set -euo pipefail

source "$(dirname "$0")/../bureaublad.sh"
op_bureaublad 140 1280x1024 "$0" "$@"
PROGRAM="$(realpath "$1")"
export SDL_AUDIODRIVER=dummy
source "$(dirname "$0")/../eigen_thuis.sh"
eigen_thuis "$WORK/thuis"

# A copy of the game in $1, with an empty score table of its own.
lay_out() { leg_spel_neer "$PROGRAM" "$1"; }

# odd KIND FILE: puts a named pipe, a link to /dev/zero or a 2 GB sparse file in FILE's place.
odd() {
  rm -f "$2"
  case $1 in
    fifo) mkfifo "$2" ;;
    zero) ln -s /dev/zero "$2" ;;
    sparse) truncate -s 2G "$2" ;;
  esac
}

# Starts the game in $1 and waits (a hang bound, not a speed bound) for its
# name prompt; PEAK is then its peak resident memory in KiB.
start() {
  (cd "$1" && exec ./zolvander >"$WORK/log" 2>&1) &
  PID=$!
  local up=""
  for _ in $(seq 300); do
    kill -0 "$PID" 2>/dev/null || fail "the game ended before its name prompt"
    if xdotool search --onlyvisible --name '^JE NAAM IS' >/dev/null 2>&1; then up=1; break; fi
    sleep 0.1
  done
  [[ -n $up ]] || fail "no name prompt within 30 s"
  PEAK=$(awk '/^VmHWM/ {print $2}' "/proc/$PID/status")
}

# SIGTERM ends it within a few seconds with status 0.
terminate() {
  kill -TERM "$PID"
  for _ in $(seq 100); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$PID" 2>/dev/null && fail "still running 10 s after SIGTERM"
  local status=0
  wait "$PID" || status=$?
  PID=""
  [[ $status == 0 ]] || fail "exit status $status after SIGTERM"
}

echo "a normal start"
lay_out "$WORK/normal"
start "$WORK/normal"
normal=$PEAK
terminate

for kind in fifo zero sparse; do
  echo "$kind in place of every picture, both sounds and the start-up tune"
  game="$WORK/$kind"
  lay_out "$game"
  for f in "$game"/Beeld/* "$game"/Geluid/*.wav "$game/Geluid/cooleys.mid"; do odd "$kind" "$f"; done
  start "$game"
  ((PEAK <= normal + 16 * 1024)) || fail "peak memory $((PEAK / 1024)) MiB against $((normal / 1024)) MiB normally"
  terminate
  rm -rf "$game"
done
echo "all odd media checks passed (peak memory normally $((normal / 1024)) MiB)"
