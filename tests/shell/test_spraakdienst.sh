#!/usr/bin/env bash
# The built game reading aloud against speech services that fail: silent
# after accepting, random bytes, a malformed first reply, one that ends in
# the middle of a sentence, one that stops answering once asked to be quiet,
# and a healthy one. Each time the game starts, a child plays (the first sum
# is read aloud), and the game ends within 2 s of the goodbye, or of SIGTERM;
# a service that failed is named once on standard error.
# Usage: test_spraakdienst.sh PATH/TO/zolvander PATH/TO/spraakstandin
set -euo pipefail

source "$(dirname "$0")/../bureaublad.sh"
op_bureaublad 140 1366x768 "$0" "$@"
PROGRAM="$(realpath "$1")"
STANDIN="$(realpath "$2")"
start_openbox

source "$(dirname "$0")/../eigen_thuis.sh"
eigen_thuis "$WORK/thuis"
leg_spel_neer "$PROGRAM" "$WORK"
mkdir -p "$XDG_CONFIG_HOME/talmiro"
printf '[oefenen]\nvoorlezen=true\nmuziek=false\ngeluiden=false\n' >"$XDG_CONFIG_HOME/talmiro/zolvander.conf"
export SPEECHD_ADDRESS="unix_socket:$WORK/sd.sock"

# The stand-in service $1 on its socket, the game on it; a child types a
# name and starts a series at once (at the factor 1 "Starten" lies at
# 128,64 to 249,113 in the main screen).
play() {
  rm -f "$WORK/sd.sock" "$WORK/sd.log"
  "$STANDIN" "$1" "$WORK/sd.sock" "$WORK/sd.log" &
  OTHER=$!
  within 10 test -S "$WORK/sd.sock" || fail "the stand-in service did not start"
  lege_scores "$WORK"
  (cd "$WORK" && exec env SDL_AUDIODRIVER=dummy ./zolvander --schaal 1 >"$WORK/log" 2>&1) &
  PID=$!
  local prompt
  prompt="$(window 'JE NAAM IS' 30)" || fail "no name prompt"
  xdotool windowactivate --sync "$prompt"
  xdotool type --delay 20 Lotte
  xdotool key Return
  local main
  main="$(main_window 700 500)" || fail "no main screen"
  sleep 0.5
  xdotool windowactivate --sync "$main"
  xdotool mousemove --window "$main" 188 88 click 1
  # The first sum reaches the service, unless it failed before.
  case "$1" in
    gezond | sterft | zwijgt-bij-stoppen)
      within 20 grep -q '^Welke uitkomst heeft' "$WORK/sd.log" || fail "the first sum was not read aloud" ;;
  esac
}

# The stderr line naming the failure, once; none for a healthy service.
told() {
  local expected="$1" n
  n="$(grep -c 'zolvander: voorlezen' "$WORK/log" || true)"
  if [[ -z "$expected" ]]; then
    [[ "$n" == 0 ]] || fail "a healthy service was reported: $(grep 'voorlezen' "$WORK/log")"
  else
    [[ "$n" == 1 ]] || fail "expected one line about reading aloud, found $n"
    grep -q "zolvander: voorlezen.*$expected" "$WORK/log" || fail "no line saying '$expected'"
  fi
}

stop_standin() {
  kill "$OTHER" 2>/dev/null || true
  wait "$OTHER" 2>/dev/null || true
  OTHER=""
}

declare -A reason=(
  [gezond]=""
  [stil]="antwoordde niet binnen 3 seconden"
  [ruis]="onleesbaar antwoord"
  [misvormd]="onleesbaar antwoord"
  [sterft]="is gestopt"
  [zwijgt-bij-stoppen]="antwoordde niet binnen 3 seconden"
)

for service in gezond stil ruis misvormd sterft zwijgt-bij-stoppen; do
  echo "Service '$service': the goodbye ends the game within 2 s"
  play "$service"
  # A second sentence asks the service to be quiet first.
  [[ "$service" == zwijgt-bij-stoppen ]] && xdotool key F5
  sleep 4   # every bound of the voice has passed
  leave_with_alt_f4
  # The goodbye shows for 3.5 s.
  ends_within 55
  told "${reason[$service]}"
  stop_standin

  echo "Service '$service': SIGTERM while it plays ends the game within 2 s"
  play "$service"
  [[ "$service" == zwijgt-bij-stoppen ]] && xdotool key F5
  sleep 1
  kill -TERM "$PID"
  ends_within 20
  stop_standin
done

# Logout and Ctrl+C while the service holds back its answer to "be quiet".
for signal in HUP INT; do
  echo "Service 'zwijgt-bij-stoppen': SIG$signal while it waits ends the game within 2 s"
  play zwijgt-bij-stoppen
  xdotool key F5
  sleep 1
  kill -"$signal" "$PID"
  ends_within 20
  stop_standin
done

echo "Every speech service let the game end."
