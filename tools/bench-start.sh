#!/usr/bin/env bash
# Start-up benchmark: the game against a bare Qt window of the splash's size
# (tools/bare_window.cpp), both built here in Release and run in turn under
# one Xvfb of 1920x1080 (or BENCH_SCREEN=WxH). Prints per program the median of:
#   first window  exec to its first window being mapped
#   ready         exec to the window it waits for (game: the name prompt)
#   RSS           resident memory 1 s after the start-up step (game: the name
#                 prompt open over the maximised main screen, the start-up
#                 tune playing; bare window: its window up)
#   CPU music     CPU share over the next 5 s of idling
#   CPU silent    the same with the music off: a copy of the game without its
#                 tunes, so the audio device is open and mixes silence, as
#                 after the loudspeaker button
# and, for reference, two floors of the stack (tools/stack_floor.cpp): the
# bare window with text whose fonts load before it shows, and the bare window
# maximised with the start-up tune playing through the game's sound services.
# Sound goes to SDL's disk driver, writing into /dev/null at real-time pace.
# With BENCH_VOORLEZEN=1 the game (both copies) reads aloud (voorlezen=true
# in an account settings file of its own) through a speech-dispatcher of this
# script's own with espeak-ng's Dutch voice and libao's null output.
# Not a test: the timings depend on the machine and its load.
# BENCH_SETTLE=6 waits longer before memory and idle CPU are read.
# Usage: [BENCH_SCREEN=3840x2160] [BENCH_VOORLEZEN=1] [BENCH_SETTLE=s] bash tools/bench-start.sh [runs]   (default 5)
set -euo pipefail

RUNS=${1:-5}
SETTLE=${BENCH_SETTLE:-1}   # seconds after the start-up step before memory is read
IDLE=5       # seconds of idling measured
SCREEN=${BENCH_SCREEN:-1920x1080}

SETUP_PACKAGES_ONLY=1 source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
BUILD="$ROOT/build-bench"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target zolvander bare_window stack_floor >/dev/null

WORK=$(mktemp -d)
XVFB=""
SPEECHD=""
cleanup() {
  [[ -n $XVFB ]] && kill "$XVFB" 2>/dev/null
  [[ -n $SPEECHD ]] && kill "$SPEECHD" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# The game without its tunes, for the silent runs.
SILENT="$WORK/silent"
mkdir -p "$SILENT/Geluid"
cp "$BUILD/zolvander" "$SILENT/"
cp -r "$BUILD/Data" "$BUILD/Beeld" "$SILENT/"
cp "$BUILD"/Geluid/*.wav "$SILENT/Geluid/"

Xvfb -displayfd 3 -screen 0 "${SCREEN}x24" -nolisten tcp 3>"$WORK/display" 2>/dev/null &
XVFB=$!
for _ in $(seq 100); do [[ -s $WORK/display ]] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$WORK/display")"
export XDG_RUNTIME_DIR="$WORK/runtime" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
mkdir -m 700 "$XDG_RUNTIME_DIR"

if [[ -n ${BENCH_VOORLEZEN:-} ]]; then
  SD="$WORK/speechd"
  mkdir -p "$SD/conf/modules" "$SD/home" "$SD/log" "$WORK/config/talmiro"
  cp /etc/speech-dispatcher/modules/espeak-ng.conf "$SD/conf/modules/"
  printf 'LogDir "%s"\nAudioOutputMethod "libao"\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule "espeak-ng"\n' \
    "$SD/log" >"$SD/conf/speechd.conf"
  echo "default_driver=null" >"$SD/home/.libao"
  HOME="$SD/home" speech-dispatcher -s -t 3600 -C "$SD/conf" -c unix_socket -S "$SD/sock" -P "$SD/pid" -L "$SD/log" \
    >/dev/null 2>&1 &
  SPEECHD=$!
  for _ in $(seq 200); do [[ -S $SD/sock ]] && break; sleep 0.05; done
  [[ -S $SD/sock ]] || { echo "speech-dispatcher did not start" >&2; exit 1; }
  export SPEECHD_ADDRESS="unix_socket:$SD/sock" XDG_CONFIG_HOME="$WORK/config"
  printf '[oefenen]\nvoorlezen=true\n' >"$XDG_CONFIG_HOME/talmiro/zolvander.conf"
fi

# The id of every window mapped on the screen, one a line.
coproc MAPS { stdbuf -oL xev -root -event substructure 2>/dev/null \
  | stdbuf -oL sed -n 's/^ *event 0x[0-9a-f]*, window \(0x[0-9a-f]*\), override.*/\1/p'; }
MAPFD=${MAPS[0]}
sleep 0.5

cpu_ns() {   # CPU time of all threads of process $1 so far
  local total=0 t ns
  for t in /proc/"$1"/task/*/schedstat; do
    read -r ns _ 2>/dev/null <"$t" && total=$((total + ns))
  done
  echo "$total"
}

# run READY IDLE FOLDER PROGRAM [ARG...]: starts PROGRAM in FOLDER and waits
# for its window titled READY (empty: its first window); with IDLE 1 also
# reads memory and idle CPU. Prints "seconds-to-first-window rss-KiB cpu-ns
# seconds-to-ready".
run() {
  local ready=$1 idle=$2 folder=$3 window first="" up="" start pid rss=0 c0=0 c1=0 at
  shift 3
  while read -r -t 0.3 _ <&"$MAPFD"; do :; done   # windows of the run before
  (cd "$folder" && echo "$EPOCHREALTIME" >"$WORK/exec" && exec "$@" >/dev/null 2>&1) &
  pid=$!
  while read -r -t 20 window <&"$MAPFD"; do
    [[ -z $first ]] && first=$EPOCHREALTIME
    if [[ -z $ready ]] || xprop -id "$window" WM_NAME 2>/dev/null | grep -qF "\"$ready\""; then
      up=1
      at=$EPOCHREALTIME
      break
    fi
  done
  [[ -n $up ]] || { echo "$1: no window \"$ready\" within 20 s" >&2; exit 1; }
  start=$(<"$WORK/exec")
  if ((idle)); then
    sleep "$SETTLE"
    rss=$(awk '/^VmRSS/ {print $2}' /proc/"$pid"/status)
    c0=$(cpu_ns "$pid")
    sleep "$IDLE"
    c1=$(cpu_ns "$pid")
  fi
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$start $first $rss $c0 $c1 $at" | awk '{printf "%.4f %d %d %.4f\n", $2 - $1, $3, $5 - $4, $6 - $1}'
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
med() { cut -d' ' -f"$2" "$WORK/times-$1" | median; }

PROMPT="JE NAAM IS ..."
game()   { run "$PROMPT" 1 "$BUILD" "$BUILD/zolvander"; }
bare()   { run "" 1 "$BUILD" "$BUILD/bare_window"; }
silent() { run "$PROMPT" 1 "$SILENT" "$SILENT/zolvander"; }
text()   { run "" 0 "$BUILD" "$BUILD/stack_floor" text; }
tune()   { run "" 1 "$BUILD" "$BUILD/stack_floor" tune "$BUILD/Geluid/cooleys.mid"; }
PROGRAMS=(game bare silent text tune)

echo "screen $SCREEN; reading aloud $([[ -n ${BENCH_VOORLEZEN:-} ]] && echo on || echo off); load before: $(cut -d' ' -f1-3 /proc/loadavg)"
# One run of each unmeasured, so caches are warm for all.
for p in "${PROGRAMS[@]}"; do "$p" >/dev/null; done
for p in "${PROGRAMS[@]}"; do : >"$WORK/times-$p"; done
for i in $(seq "$RUNS"); do
  for p in "${PROGRAMS[@]}"; do "$p" >>"$WORK/times-$p"; done
  echo "run $i/$RUNS: game $(tail -n1 "$WORK/times-game" | cut -d' ' -f1) s," \
       "bare $(tail -n1 "$WORK/times-bare" | cut -d' ' -f1) s" >&2
done
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"

awk -v runs="$RUNS" -v pct="$(awk -v s="$IDLE" 'BEGIN {print 100 / (s * 1e9)}')" \
    -v gt="$(med game 1)" -v gr="$(med game 2)" -v gc="$(med game 3)" -v gs="$(med silent 3)" -v gp="$(med game 4)" \
    -v bt="$(med bare 1)" -v br="$(med bare 2)" -v bc="$(med bare 3)" \
    -v tt="$(med text 1)" -v ur="$(med tune 2)" -v uc="$(med tune 3)" 'BEGIN {
  row = "%-44s %8.3f s %8.1f MiB %8.2f %% %8.2f %%\n"
  printf "\nmedians of %d interleaved runs %13s first window %7s RSS  CPU music  CPU silent\n", runs, "", ""
  printf row, "zolvander", gt, gr / 1024, gc * pct, gs * pct
  printf row, "bare window (QLabel 505x359)", bt, br / 1024, bc * pct, bc * pct
  printf "%-44s %8.2f x %8.2f x\n", "game / bare", gt / bt, gr / br
  printf "%-44s %8.3f s\n", "zolvander: exec to the name prompt", gp
  print "floors of the stack:"
  printf "%-44s %8.3f s\n", "  bare window showing text, fonts loaded", tt
  printf "%-44s %10s %8.1f MiB %8.2f %%\n", "  bare window maximised, start-up tune on", "", ur / 1024, uc * pct
  printf "%-44s %8.2f x %8.2f x\n", "game / floor", gt / tt, gr / ur
}'
