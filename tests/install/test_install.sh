#!/usr/bin/env bash
# The game installed with `cmake --install` into a temporary prefix:
#  - every file in its place, the desktop entry and AppStream file valid;
#  - started headless from another folder it reaches the main screen with its
#    pictures, sounds and start-up tune from share/zolvander, and the tune is heard;
#  - a normal user whose program folder is read-only keeps scores in their own
#    data folder, starting from the installed table, and reads them back later;
#    a program folder they can write keeps the shared table there;
#  - --scores DIR is read, written and locked; with a missing or unwritable
#    DIR the player is told and the scores go to the player's own folder;
#  - the progress window, started as its menu entry says, finds the child whose
#    answers the installed game recorded in the player's own folder.
# Usage: test_install.sh BUILD_DIR SPELER   (SPELER: the tests' install/speler program)
set -euo pipefail
BUILD=$1
T=$(mktemp -d)
trap 'chmod -R u+w "$T"; rm -rf "$T"' EXIT
chmod 755 "$T"
source "$(dirname "$0")/../eigen_thuis.sh"
eigen_thuis "$T/eigen"
# The player may not be allowed into the build folder.
cp "$2" "$T/speler"
SPELER=$T/speler
P=$T/prefix
ID=be.talmiro.Zolvander
GIDS=gids-voor-ouders-en-leerkrachten.html
export QT_QPA_PLATFORM=offscreen

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$P" >/dev/null

echo "== installed files"
for f in bin/zolvander \
  share/zolvander/Data/Help.txt share/zolvander/Data/scores1.dat \
  share/zolvander/Beeld/mervolt.gif share/zolvander/Beeld/bos.jpg share/zolvander/Beeld/bos@2x.jpg share/zolvander/Beeld/mervolt@4x.gif \
  share/zolvander/Geluid/cooleys.mid share/zolvander/Geluid/goed.wav \
  share/applications/$ID.desktop share/applications/$ID.Voortgang.desktop share/metainfo/$ID.metainfo.xml \
  share/icons/hicolor/scalable/apps/$ID.svg \
  share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/$ID.png \
  share/man/man6/zolvander.6.gz share/man/nl/man6/zolvander.6.gz share/doc/zolvander/zolvander.conf.example \
  share/doc/zolvander/$GIDS; do
  [[ -s $P/$f ]] || fail "not installed: $f"
done
for size in 48 64 128 256; do
  got=$(identify -format '%wx%h' "$P/share/icons/hicolor/${size}x${size}/apps/$ID.png")
  [[ $got == "${size}x${size}" ]] || fail "icon ${size}x${size} is $got"
done
# Never someone's scores: the installed table is ten empty places.
printf '"",0,0\r\n%.0s' {1..10} > "$T/leeg.dat"
cmp -s "$T/leeg.dat" "$P/share/zolvander/Data/scores1.dat" || fail "installed score table is not empty"
grep -qx "Exec=zolvander" "$P/share/applications/$ID.desktop" || fail "desktop entry does not start zolvander"
grep -qx "Icon=$ID" "$P/share/applications/$ID.desktop" || fail "desktop entry icon is not $ID"
# Docks tie the window (class zolvander) to the entry; one main category, so
# a menu lists the game once.
grep -qx "StartupWMClass=zolvander" "$P/share/applications/$ID.desktop" || fail "desktop entry has no StartupWMClass=zolvander"
categories=$(sed -n 's/^Categories=//p' "$P/share/applications/$ID.desktop")
main=$(tr ';' '\n' <<<"$categories" | grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)
((main == 1)) || fail "desktop entry names $main main categories: $categories"

grep -qx "Exec=zolvander --voortgang" "$P/share/applications/$ID.Voortgang.desktop" \
  || fail "the progress entry does not open the progress window"
grep -qx "Icon=$ID" "$P/share/applications/$ID.Voortgang.desktop" || fail "progress entry icon is not $ID"
grep -qx "Name=Zolvander – voortgang" "$P/share/applications/$ID.Voortgang.desktop" || fail "progress entry misnamed"

echo "== validators"
for entry in $ID $ID.Voortgang; do
  out=$(desktop-file-validate "$P/share/applications/$entry.desktop" 2>&1) || fail "desktop-file-validate: $out"
  if grep -Eq ': (error|warning|hint):' <<<"$out"; then fail "desktop-file-validate: $out"; fi
  [[ -n $out ]] && echo "$out"
done
appstreamcli validate --no-net "$P/share/metainfo/$ID.metainfo.xml" || fail "appstreamcli validate"
# The manual in Dutch under man/nl (Debian Policy), a short English page in man6.
for page in man6 nl/man6; do
  MANWIDTH=80 man --warnings -l "$P/share/man/$page/zolvander.6.gz" >/dev/null 2>"$T/man.err" || true
  [[ ! -s $T/man.err ]] || fail "$page man page warnings: $(cat "$T/man.err")"
done
zgrep -q '^\.SH NAAM' "$P/share/man/nl/man6/zolvander.6.gz" || fail "man/nl/man6 page is not the Dutch one"
zgrep -q '^\.SH NAME' "$P/share/man/man6/zolvander.6.gz" || fail "man6 page is not the English one"
# The guide for adults: named by both pages where it is installed (under
# FILES and SEE ALSO), and whole: every link inside it lands on a heading.
for page in man6 nl/man6; do
  n=$(zgrep -c "^\.I /usr/share/doc/zolvander/$GIDS\$" "$P/share/man/$page/zolvander.6.gz" || true)
  ((n == 2)) || fail "$page man page names the guide $n times, not under FILES and SEE ALSO"
done
grep -q '<html lang="nl">' "$P/share/doc/zolvander/$GIDS" || fail "the guide is not the Dutch HTML page"
for anker in $(grep -o 'href="#[^"]*"' "$P/share/doc/zolvander/$GIDS" | sed 's/href="#//; s/"//'); do
  grep -q "id=\"$anker\"" "$P/share/doc/zolvander/$GIDS" || fail "the guide links to #$anker, which it lacks"
done
for woord in zolvander_spel zolvander_voortgang --voortgang-inrichten modus=op-maat; do
  grep -q -- "$woord" "$P/share/doc/zolvander/$GIDS" || fail "the guide does not mention $woord"
done

echo "== started from another folder"
elders=$T/elders
mkdir "$elders"
(
  cd "$elders"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$elders/audio.raw" XDG_DATA_HOME="$elders/xdg" \
    strace -f -qq -e trace=openat -o "$elders/trace" \
    sh -c 'echo $$ > "$1"; exec "$2"' sh "$elders/pid" "$P/bin/zolvander" >"$elders/log" 2>&1
) &
strace_pid=$!
opened() { grep -Eq "\"$P/share/zolvander/$1\", [^)]*\) = [0-9]+$" "$elders/trace" 2>/dev/null; }
heard() { [[ -f $elders/audio.raw ]] && (($(head -c 2000000 "$elders/audio.raw" | tr -d '\0' | wc -c) > 20000)); }
for _ in $(seq 1 300); do
  if opened 'Beeld/[a-z]+\.jpg' && opened 'Beeld/mervolt\.gif' && opened 'Geluid/cooleys\.mid' \
     && opened 'Geluid/goed\.wav' && heard; then
    break
  fi
  kill -0 "$strace_pid" 2>/dev/null || break
  sleep 0.1
done
kill -TERM "$(cat "$elders/pid")" 2>/dev/null || true
wait "$strace_pid" || true
opened 'Beeld/[a-z]+\.jpg' || { cat "$elders/log"; fail "no background picture read from share/zolvander"; }
opened 'Beeld/mervolt\.gif' || fail "mervolt.gif not read from share/zolvander"
opened 'Geluid/goed\.wav' || fail "goed.wav not read from share/zolvander"
opened 'Geluid/cooleys\.mid' || fail "start-up tune not read from share/zolvander"
heard || fail "the start-up tune is silent"
# Nothing is written before the first right answer.
[[ ! -e $elders/xdg ]] || fail "the start wrote into the player's folder"

echo "== a normal user, program folder read-only"
HOMEDIR=$T/thuis
mkdir "$HOMEDIR"
# The player's own folders follow the player's home.
follow_home=(-u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME)
if ((EUID == 0)); then
  chown 65534:65534 "$HOMEDIR"
  as_player() { setpriv --reuid=65534 --regid=65534 --clear-groups env "${follow_home[@]}" HOME="$HOMEDIR" "$@"; }
  give_player() { chown -R 65534:65534 "$@"; }
else
  as_player() { env "${follow_home[@]}" HOME="$HOMEDIR" "$@"; }
  give_player() { chmod -R u+w "$@"; }
fi
chmod -R a-w "$P"
eigen=$HOMEDIR/.local/share/talmiro/zolvander/scores1.dat

as_player "$SPELER" "$P/bin" speel Lotte >"$T/top10" || fail "playing as a normal user failed"
head -1 "$T/top10" | grep -q '^1\. Lotte  *1    1$' || fail "first right answer not listed first: $(head -1 "$T/top10")"
grep -q '"Lotte",1,1' "$eigen" || fail "score not kept in the player's folder ($eigen)"
cmp -s "$T/leeg.dat" "$P/share/zolvander/Data/scores1.dat" || fail "installed table was changed"
as_player "$SPELER" "$P/bin" toon >"$T/top10" || fail "second start failed"
head -1 "$T/top10" | grep -q '^1\. Lotte ' || fail "second start does not read the score back"

# An unpacked copy of the game: its own Data is shared when the player may write it.
los=$T/los
mkdir "$los"
cp -r "$P/bin/zolvander" "$P/share/zolvander/"{Beeld,Geluid,Data} "$los/"
chmod -R u+w "$los"
printf '"Juf",7,1\r\n' > "$los/Data/scores1.dat"
chmod -R a-w "$los"
rm -f "$eigen"
as_player "$SPELER" "$los" speel Mia >"$T/top10" || fail "playing from a read-only unpacked folder failed"
grep -q '"Juf",7,1' "$eigen" && grep -q '"Mia",1,1' "$eigen" \
  || fail "the player's table did not start from the folder's table: $(cat "$eigen")"
[[ $(cat "$los/Data/scores1.dat") == $'"Juf",7,1\r' ]] || fail "read-only folder's table changed"
chmod -R u+w "$los"
give_player "$los/Data"
rm -f "$eigen"
as_player "$SPELER" "$los" speel Noor >"$T/top10" || fail "playing from a writable unpacked folder failed"
grep -q '"Noor",1,1' "$los/Data/scores1.dat" || fail "writable folder's table not used"
[[ ! -e $eigen ]] || fail "scores went to the player's folder although the program folder is writable"

echo "== --scores"
# A folder that cannot be used: the game says so, plays on and keeps the
# scores in the player's own folder.
mkdir "$T/dicht"
chmod 555 "$T/dicht"
for map in "$T/weg" "$T/dicht"; do
  rm -f "$eigen"
  as_player "$SPELER" "$P/bin" speel Sam --scores "$map" >"$T/top10" 2>"$T/melding" \
    || fail "unusable --scores folder $map: the game did not play on"
  grep -q "melding: .*$map.*set-group-ID" "$T/melding" || fail "not told about $map: $(cat "$T/melding")"
  grep -q '"Sam",1,1' "$eigen" || fail "score with unusable $map not kept in the player's folder"
done
[[ ! -e $T/weg ]] || fail "the missing --scores folder was made"

gedeeld=$T/gedeeld
mkdir "$gedeeld"
printf '"Juf",7,1\r\n' > "$gedeeld/scores1.dat"
give_player "$gedeeld"
rm -f "$eigen"
# Another copy of the game is in the middle of its update, holding the lock
# for a moment (less than a copy waits for it before going on without it).
as_player "$SPELER" "$P/bin" houd Piet 0.6 --scores "$gedeeld" >"$T/houd" &
houd_pid=$!
for _ in $(seq 1 200); do grep -q vast "$T/houd" 2>/dev/null && break; sleep 0.1; done
grep -q vast "$T/houd" || fail "the other copy did not take the lock"
[[ -e $gedeeld/scores1.dat.lock ]] || fail "no lock in the --scores folder"
as_player "$SPELER" "$P/bin" speel Lotte --scores "$gedeeld" >/dev/null || fail "playing with --scores failed"
wait "$houd_pid" || fail "the other copy failed to save"
as_player "$SPELER" "$P/bin" toon --scores "$gedeeld" >"$T/top10"
for naam in Piet Juf Lotte; do
  grep -q "^[0-9]*\. *$naam " "$T/top10" || fail "$naam lost from the shared table: $(cat "$T/top10")"
done
[[ ! -e $eigen ]] || fail "--scores also wrote into the player's folder"
cmp -s "$T/leeg.dat" "$P/share/zolvander/Data/scores1.dat" || fail "installed table was changed"
echo "== the progress window from its menu entry finds the game's records"
# The installed game records a child's answers in the player's own folder;
# the window, started exactly as its menu entry's Exec line says (from PATH),
# must read that folder, not one named after the window.
as_player "$SPELER" "$P/bin" antwoord Tess jjfjj >/dev/null || fail "recording answers as a normal user failed"
[[ -s $HOMEDIR/.local/share/talmiro/zolvander/voortgang.sqlite ]] || fail "the game kept no progress records"
exec_line=$(sed -n 's/^Exec=//p' "$P/share/applications/$ID.Voortgang.desktop")
# Field codes (%f, %U, ...) expand to nothing without files.
exec_line=$(sed -E 's/ ?%[fFuUdDnNickvm]//g' <<<"$exec_line")
exec 3>"$T/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -ac -nolisten tcp >"$T/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 1 100); do [[ -s $T/display ]] && break; sleep 0.1; done
[[ -s $T/display ]] || fail "Xvfb did not start: $(cat "$T/xvfb.log")"
export DISPLAY=:$(head -1 "$T/display")
as_player env QT_QPA_PLATFORM=xcb DISPLAY="$DISPLAY" PATH="$P/bin:$PATH" sh -c "exec $exec_line" >"$T/venster.log" 2>&1 &
venster_pid=$!
gevonden=
for _ in $(seq 1 300); do
  if xdotool search --name 'Zolvander – voortgang van Tess' >/dev/null 2>&1; then gevonden=1; break; fi
  kill -0 "$venster_pid" 2>/dev/null || break
  sleep 0.1
done
titels=$(xdotool search --name 'Zolvander' getwindowname %@ 2>/dev/null || true)
kill -TERM "$venster_pid" 2>/dev/null || true
wait "$venster_pid" || true
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
unset DISPLAY
[[ -n $gevonden ]] || fail "the window started as '$exec_line' did not find Tess (windows: $titels; $(cat "$T/venster.log"))"
[[ ! -e $HOMEDIR/.local/share/talmiro/zolvander-voortgang ]] || fail "the window made a folder of its own"

echo "all install checks passed"
