#!/usr/bin/env bash
# Where the built game's windows stand on a real desktop (Xvfb at 1920 x 1080
# with openbox): the name prompt over the maximised main screen and inside
# the screen, the help window above the main screen, and the help button
# bringing an open help window back in front of another program.
# Usage: test_vensterplaats.sh PATH/TO/zolvander
set -euo pipefail

source "$(dirname "$0")/../bureaublad.sh"
op_bureaublad 160 1920x1080 "$0" "$@"
PROGRAM="$(realpath "$1")"
start_openbox

# The id of the first window whose title matches.
window() { wmctrl -l | grep -E -- "$1" | awk '{print $1}' | head -1; }
shown() { [[ -n "$(window "$1")" ]]; }
framed() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q =; }
# A window's frame as "left top right bottom" (exclusive), from its client
# area and the frame the window manager put around it.
frame() {
  local x y w h l r t b
  read -r x y < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
  read -r w h < <(xwininfo -id "$1" | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}')
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo $((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))
}
# The main screen, once maximised to the width of the screen.
main_window() {
  local id
  id="$(wmctrl -lG | awk '$5 == 1920 {print $1}' | head -1)"
  [[ -n "$id" ]] && xprop -id "$id" _NET_WM_STATE | grep -q MAXIMIZED_VERT && echo "$id"
}
# True when window $1 lies inside the screen, centred over the main screen;
# PLACES tells where both stand.
over_main() {
  local pl pt pr pb ml mt mr mb dx dy
  read -r pl pt pr pb < <(frame "$1")
  read -r ml mt mr mb < <(frame "$main")
  PLACES="$pl,$pt-$pr,$pb over the main screen's $ml,$mt-$mr,$mb"
  dx=$(( (pl + pr) - (ml + mr) )); dy=$(( (pt + pb) - (mt + mb) ))
  (( pl >= 0 && pt >= 0 && pr <= 1920 && pb <= 1080 && ${dx#-} <= 4 && ${dy#-} <= 4 ))
}
stacked_above() {   # true when window $1 stands above window $2
  local order
  order="$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, / /g')"
  local a b i=0
  for w in $order; do
    [[ $((w)) == $(($1)) ]] && a=$i
    [[ $((w)) == $(($2)) ]] && b=$i
    i=$((i + 1))
  done
  [[ -n "${a:-}" && -n "${b:-}" && $a -gt $b ]]
}

cp -r "$(dirname "$PROGRAM")/Data/Help.txt" "$WORK/" 2>/dev/null || true
mkdir -p "$WORK/scores"
(exec env SDL_AUDIODRIVER=dummy "$PROGRAM" --scores "$WORK/scores" >"$WORK/log" 2>&1) &
PID=$!

echo "The name prompt stands over the maximised main screen, inside the screen"
within 30 shown 'JE NAAM IS' || fail "no name prompt"
prompt="$(window 'JE NAAM IS')"
within 30 main_window >/dev/null || fail "the main screen was not maximised"
main="$(main_window)"
within 10 framed "$prompt" || fail "the prompt has no frame"
within 5 over_main "$prompt" || fail "the name prompt is not inside the screen and centred: $PLACES"

xdotool windowactivate --sync "$prompt"
xdotool type --delay 20 Lotte
xdotool key Return
within 10 eval "! shown 'JE NAAM IS'" || fail "the prompt stayed open"

echo "The help window belongs to the main screen and stays above it"
# A point of the play area's design (801 x 561) on the screen: the area is
# centred in the main screen at the factor that fits it there.
read -r cx cy cw ch < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
  /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}')
spot() {
  awk -v w="$cw" -v h="$ch" -v x="$cx" -v y="$cy" -v px="$1" -v py="$2" 'BEGIN {
    f = w / 801; if (h / 561 < f) f = h / 561; if (f < 1) f = 1
    printf "%d %d\n", x + (w - 801 * f) / 2 + px * f, y + (h - 561 * f) / 2 + py * f }'
}
read -r hx hy < <(spot 189 525)   # the help button, the toolbar's fourth picture
read -r sx sy < <(spot 188 88)    # "Starten"
xdotool mousemove --sync "$hx" "$hy" click 1
within 10 shown 'UITLEG  BIJ  ZOLVANDER' || fail "the help button opened no help"
help="$(window 'UITLEG  BIJ  ZOLVANDER')"
xprop -id "$help" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' $((main)))" || fail "the help is not the main screen's"
# A click on a button of the main screen leaves the help open and above it.
xdotool mousemove --sync "$sx" "$sy" click 1
sleep 1
[[ -n "$(window 'UITLEG  BIJ  ZOLVANDER')" ]] || fail "a click on the main screen closed the help"
stacked_above "$help" "$main" || fail "the main screen came above the help"

echo "The help button brings the open help in front of another program"
# Over the help only, so that the main screen's help button stays in sight.
read -r l t r b < <(frame "$help")
xmessage -fn fixed -geometry $((r - l))x$((b - t))+$l+$t -title 'Ander programma' "Een ander programma" &
OTHER=$!
within 10 shown 'Ander programma' || fail "no other program's window"
other="$(window 'Ander programma')"
# Put in front as a click on it would: openbox keeps a new window of another
# program below the one that has the focus.
xdotool windowactivate --sync "$other"
within 10 stacked_above "$other" "$help" || fail "the other program did not cover the help"
xdotool mousemove --sync "$hx" "$hy" click 1
within 10 stacked_above "$help" "$other" || fail "the help button left the help behind the other program"
[[ "$(printf '%d' "$(xdotool getactivewindow)")" == "$((help))" ]] || fail "the help window is not the active one"
[[ "$(wmctrl -l | grep -c 'UITLEG  BIJ  ZOLVANDER')" == 1 ]] || fail "a second help window opened"
[[ -n "${ZOLVANDER_BEELD:-}" ]] && import -window root "$ZOLVANDER_BEELD"

echo "A message box opens over the main screen too, once it has its size"
read -r ax ay < <(spot 136 209)   # the answer box
read -r jx jy < <(spot 136 264)   # "Juist ?"
xdotool mousemove --sync "$ax" "$ay" click 1
xdotool type --delay 20 99999
xdotool mousemove --sync "$jx" "$jy" click 1
within 10 shown 'OEPS' || fail "no message after a wrong answer"
box="$(window 'OEPS')"
within 10 framed "$box" || fail "the message box has no frame"
within 5 over_main "$box" || fail "the message box is not inside the screen and centred: $PLACES"

echo "The game's windows stood where they should."
