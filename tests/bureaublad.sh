# What the tests that run the built game on a real desktop share: an Xvfb
# server of their own, the openbox window manager (title bars, maximising,
# Alt+F4), a work folder that goes away, and a copy of the game.
# Source it from a bash script run with `set -euo pipefail`, then call
#   op_bureaublad FIRST_DISPLAY WIDTHxHEIGHT "$0" "$@"
# first thing: it runs the script again under xvfb-run. Each test takes its
# own range of display numbers: two xvfb-run -a started together can take
# the same one, and each would then end the other's server.
# The caller sets PID (the game) and OTHER (another program) for the clean-up.

# The id of the first window whose title matches $1, waiting up to $2 seconds.
window() {
  local pattern="$1" seconds="$2" id
  for _ in $(seq $((seconds * 10))); do
    id="$(wmctrl -l | grep -E -- "$pattern" | awk '{print $1}' | head -1)"
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# The closing question, waiting up to 20 s.
closing_question() {
  window "EINDE VAN 'GOLMUNT'" 20
}
# Alt+F4, then "Nee" (Escape) to the closing question: the goodbye shows.
leave_with_alt_f4() {
  local question
  xdotool key --clearmodifiers alt+F4
  question="$(closing_question)" || fail "Alt+F4 did not bring the closing question"
  xdotool windowactivate --sync "$question"
  xdotool key Escape
  window '^0x[0-9a-f]+ +[-0-9]+ +[^ ]+ +  ZOLVANDER$' 10 >/dev/null || fail "no goodbye screen"
}
# Waits up to $1 tenths of a second for the game ($PID) to end; fails
# unless it ended with status 0. Each wait bounds a hang: it is far beyond
# what the step needs.
ends_within() {
  local tenths="$1"
  for _ in $(seq "$tenths"); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$PID" 2>/dev/null && fail "still running $((tenths / 10)).$((tenths % 10)) s later"
  local status=0
  wait "$PID" || status=$?
  PID=""
  [[ "$status" == 0 ]] || fail "exit status $status"
}
# The main screen, known by its size (its title scrolls): wider than $1 and
# higher than $2 (by default 1000 x 700, maximised), waiting up to 20 s.
main_window() {
  local width="${1:-1000}" height="${2:-700}" id
  for _ in $(seq 200); do
    id="$(wmctrl -lG | awk -v w="$width" -v h="$height" '$5 > w && $6 > h {print $1}' | head -1)"
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

op_bureaublad() {
  local first="$1" size="$2"; shift 2
  if [[ -z "${ZOLVANDER_XVFB:-}" ]]; then
    export ZOLVANDER_XVFB=1
    exec xvfb-run -a -n "$first" -s "-screen 0 ${size}x24" bash "$@"
  fi
  WORK="$(mktemp -d)"
  PID=""
  OTHER=""
  WM=""
  trap bureaublad_opruimen EXIT
  export QT_QPA_PLATFORM=xcb
}

bureaublad_opruimen() {
  [[ -n "$PID" ]] && kill -9 "$PID" 2>/dev/null || true
  [[ -n "$OTHER" ]] && kill "$OTHER" 2>/dev/null || true
  [[ -n "$WM" ]] && kill "$WM" 2>/dev/null || true
  rm -rf "$WORK"
}

fail() {
  echo "FAIL: $*"
  [[ -f "$WORK/log" ]] && sed 's/^/  game: /' "$WORK/log"
  exit 1
}

# Waits up to $1 seconds (a hang bound) for the command after it to succeed.
within() {
  local seconds="$1"; shift
  for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}

# openbox with the system's own settings (Alt+F4 is one of its keys). A hang
# bound: on a machine whose disk is busy, openbox may take many seconds to
# read its theme and fonts; one that ends is a failure at once.
start_openbox() {
  XDG_CONFIG_DIRS=/etc/xdg openbox >"$WORK/openbox.log" 2>&1 &
  WM=$!
  for _ in $(seq 600); do
    wmctrl -m >/dev/null 2>&1 && return 0
    kill -0 "$WM" 2>/dev/null || { sed 's/^/  openbox: /' "$WORK/openbox.log"; fail "openbox ended at its start"; }
    sleep 0.1
  done
  sed 's/^/  openbox: /' "$WORK/openbox.log"
  fail "openbox did not start within 60 s"
}

# A copy of the built game $1 in folder $2, with an empty score table of its own.
leg_spel_neer() {
  local build
  build="$(dirname "$1")"
  mkdir -p "$2/Data"
  cp "$1" "$2/zolvander"
  cp -r "$build/Beeld" "$build/Geluid" "$2/"
  cp "$build/Data/Help.txt" "$2/Data/"
  lege_scores "$2"
}

# An empty top 10 in the game copy $1.
lege_scores() {
  for _ in $(seq 10); do printf '"",0,0\r\n'; done >"$1/Data/scores1.dat"
}
