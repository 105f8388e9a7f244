#!/usr/bin/env bash
# The built game on a real desktop: Xvfb with the openbox window manager,
# which gives every window a title bar with a close button and answers
# Alt+F4. A close from outside must always lead somewhere, and logout, kill
# and Ctrl+C must end the game cleanly.
# Usage: test_vensterbeheer.sh PATH/TO/zolvander
set -euo pipefail

source "$(dirname "$0")/../bureaublad.sh"
op_bureaublad 120 1920x1080 "$0" "$@"
PROGRAM="$(realpath "$1")"
start_openbox

# A copy of the game with a score file and a home of its own.
source "$(dirname "$0")/../eigen_thuis.sh"
eigen_thuis "$WORK/thuis"
leg_spel_neer "$PROGRAM" "$WORK"

score_file_whole() {
  [[ ! -e "$WORK/Data/scores1.dat.lock" ]] || fail "lock file left behind"
  [[ "$(grep -cP '^"[^"\r\n]*",-?[0-9.]+,-?[0-9.]+\r$' "$WORK/Data/scores1.dat")" == 10 ]] \
    || fail "score file is not ten whole records"
  [[ "$(wc -l < "$WORK/Data/scores1.dat")" == 10 ]] || fail "score file has other lines"
}
rms() {
  sox -t raw -r 44100 -e signed-integer -b 16 -c 2 "$1" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}'
}

# Starts the game with the tune on SDL's disk driver and answers the name prompt.
start() {
  lege_scores "$WORK"
  (cd "$WORK" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" ./zolvander >"$WORK/log" 2>&1) &
  PID=$!
  local prompt
  prompt="$(window 'JE NAAM IS' 20)" || fail "no name prompt"
  if [[ "${1:-}" == prompt-only ]]; then return 0; fi
  xdotool windowactivate --sync "$prompt"
  xdotool type --delay 20 Lotte
  xdotool key Return
  main_window >/dev/null || fail "no main screen"
  sleep 1
}

echo "Alt+F4 on the main screen brings the closing question; No ends the game"
start
# Docks tie a window to its menu entry by the window's class.
wmclass="$(sed -n 's/^StartupWMClass=//p' "$(dirname "$PROGRAM")/zolvander.desktop")"
[[ -n "$wmclass" ]] || fail "the menu entry names no StartupWMClass"
xprop -id "$(main_window)" WM_CLASS | grep -q ", \"$wmclass\"\$" \
  || fail "window class is not the menu entry's $wmclass: $(xprop -id "$(main_window)" WM_CLASS)"
xdotool windowactivate --sync "$(main_window)"
leave_with_alt_f4
ends_within 200
score_file_whole

echo "The title bar's close on the main screen and on the top 10 lead to the goodbye"
start
wmctrl -i -c "$(main_window)"
question="$(closing_question)" || fail "closing the main screen asked nothing"
xdotool windowactivate --sync "$question"
xdotool key Return
top10="$(window 'DE  TOP  10' 20)" || fail "Yes did not show the top 10"
wmctrl -i -c "$top10"
ends_within 200

echo "SIGTERM while the tune plays ends the game with status 0"
start
before="$(stat -c %s "$WORK/audio.raw")"
for _ in $(seq 100); do
  [[ "$(stat -c %s "$WORK/audio.raw")" -gt "$before" ]] && break
  sleep 0.1
done
[[ "$(stat -c %s "$WORK/audio.raw")" -gt "$before" ]] || fail "the tune is not playing"
loud="$(rms "$WORK/audio.raw")"
awk -v r="$loud" 'BEGIN { exit !(r > 0.01) }' || fail "the tune is silent (RMS $loud)"
kill -TERM "$PID"
ends_within 200
score_file_whole

echo "SIGHUP while the name prompt is open ends the game with status 0"
start prompt-only
kill -HUP "$PID"
ends_within 200
score_file_whole

echo "All desktop journeys ended as they should."
