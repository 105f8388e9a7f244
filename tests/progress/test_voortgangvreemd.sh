#!/usr/bin/env bash
# What a classmate's account (kind2, made here) can plant in a shared class
# folder, against another child (kind1) playing "op maat", the progress
# window and the CSV export, all as kind1:
#  - a named pipe (mode 0644) as voortgang.sqlite-wal, -shm, -journal or as the
#    record file itself: nothing waits on it; the game plays on and says so
#    once, the export ends with 1, the window ends on SIGTERM; the answers go to
#    the child's own folder and come back into the class file on a later run
#    that can take them, exactly once, without a word;
#  - a trigger that deletes every row: the file is not used (its rows stay as
#    they were, the trigger never runs), said once, answers kept apart;
#  - the class folder reached through a symbolic link kind2 owns: not followed.
# Usage: test_voortgangvreemd.sh SPELER ZOLVANDER
set -euo pipefail
SPELER=$1
ZOLVANDER=$2
source "$(dirname "$0")/../klasaccounts.sh" zvv
command -v sqlite3 >/dev/null || fail "sqlite3 is missing (tools/setup.sh installs it)"
command -v mkfifo >/dev/null || fail "mkfifo is missing"

eigen() { echo "$T/thuis-$1/.local/share/talmiro/zolvander/voortgang.sqlite"; }
# aantal DB NAAM [WAAR]: how many answers of NAAM the file holds (and meet WAAR).
aantal() {
  sqlite3 "file:$1?immutable=1" "SELECT count(*) FROM antwoord WHERE naam = '$2' ${3:+AND $3}" 2>&1
}
klasmap() {
  rm -rf "$T/klas"
  mkdir "$T/klas"
  chgrp "$groep" "$T/klas"
  chmod 2775 "$T/klas"
}
# kind1 plays "op maat", so the game reads its history at the series' start.
mkdir -p "$T/thuis-$kind1/.config/talmiro"
printf '[oefenen]\nmodus=op-maat\n' >"$T/thuis-$kind1/.config/talmiro/zolvander.conf"
chown -R "$kind1:$groep" "$T/thuis-$kind1/.config"

alskind() {   # alskind KIND COMMAND...: a plain command as that child
  local k=$1; shift
  setpriv --reuid="$k" --regid="$groep" --init-groups env -i HOME="$T/thuis-$k" PATH=/usr/bin:/bin \
    sh -c 'umask 002; exec "$@"' sh "$@"
}
zolv() {   # zolv ARGUMENTS...: the program itself as kind1, offscreen, bounded
  setpriv --reuid="$kind1" --regid="$groep" --init-groups \
    env -i HOME="$T/thuis-$kind1" QT_QPA_PLATFORM=offscreen XDG_CONFIG_DIRS="$T/geen" "$ZOLVANDER" "$@"
}
speel() {   # speel PATROON MAP: kind1 plays as Anna; fails on a hang
  local code=0
  timeout 120 bash -c "$(declare -f als); T='$T' groep='$groep' masker=002 als '$kind1' -- antwoord Anna '$1' --scores '$2'" \
    >/dev/null 2>"$T/fout" || code=$?
  ((code == 0)) || fail "Anna's game ended with $code (124: it hung): $(cat "$T/fout")"
}
export_csv() {   # export_csv MAP: the export's exit code; fails on a hang
  local code=0
  rm -f "$T/uit.csv"
  timeout 60 bash -c "$(declare -f zolv); T='$T' groep='$groep' kind1='$kind1' ZOLVANDER='$ZOLVANDER' zolv --voortgang-csv '$T/uit.csv' --scores '$1'" \
    >/dev/null 2>"$T/csvfout" || code=$?
  ((code != 124)) || fail "the export hung"
  echo "$code"
}
venster_eindigt() {   # venster_eindigt MAP: the window opens and ends on SIGTERM
  zolv --voortgang --scores "$1" >/dev/null 2>"$T/vensterfout" &
  local pid=$!
  sleep 4
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    fail "the window did not end within 10 s of SIGTERM: $(cat "$T/vensterfout")"
  fi
  wait "$pid" || true
}

for plant in voortgang.sqlite-wal voortgang.sqlite-shm voortgang.sqlite-journal voortgang.sqlite; do
  echo "== a pipe as $plant"
  klasmap
  rm -rf "$T/thuis-$kind1/.local"
  if [[ $plant != voortgang.sqlite ]]; then
    speel jj "$T/klas"
    [[ $(aantal "$T/klas/voortgang.sqlite" Anna) == 2 ]] || fail "first game not recorded: $(aantal "$T/klas/voortgang.sqlite" Anna) $(cat "$T/fout")"
  fi
  rm -f "$T/klas/$plant"
  alskind "$kind2" mkfifo -m 0644 "$T/klas/$plant"
  speel jfj "$T/klas"
  grep -q "geen gewoon bestand" "$T/fout" || fail "the game did not say why: $(cat "$T/fout")"
  (($(grep -c "de eerdere antwoorden worden niet gelezen" "$T/fout") == 1)) \
    || fail "the history read not told once: $(cat "$T/fout")"
  [[ $(aantal "$(eigen "$kind1")" Anna "verzonden = -1") == 3 ]] || fail "the answers were not kept apart"
  [[ $(export_csv "$T/klas") == 1 ]] || fail "the export did not end with 1"
  grep -q "geen gewoon bestand" "$T/csvfout" || fail "the export did not say why: $(cat "$T/csvfout")"
  venster_eindigt "$T/klas"

  # The pipe gone: the next game puts the kept answers back, once, silently.
  rm -f "$T/klas/$plant"
  speel j "$T/klas"
  vorig=$([[ $plant == voortgang.sqlite ]] && echo 0 || echo 2)
  [[ $(aantal "$T/klas/voortgang.sqlite" Anna) == $((vorig + 4)) ]] \
    || fail "the kept answers did not come back: $(aantal "$T/klas/voortgang.sqlite" Anna)"
  [[ $(aantal "$(eigen "$kind1")" Anna "verzonden = -1") == 0 ]] || fail "the kept answers are still kept apart"
  grep -q "teruggezet\|melding:" "$T/fout" && fail "the child was told something: $(cat "$T/fout")"
  speel j "$T/klas"
  [[ $(aantal "$T/klas/voortgang.sqlite" Anna) == $((vorig + 5)) ]] || fail "the kept answers came back twice"
done

echo "== a trigger planted in the class file"
klasmap
rm -rf "$T/thuis-$kind1/.local"
speel jj "$T/klas"
alskind "$kind2" sqlite3 "$T/klas/voortgang.sqlite" \
  "CREATE TRIGGER wis AFTER INSERT ON antwoord BEGIN DELETE FROM antwoord; END;"
speel jfj "$T/klas"
grep -q "trigger wis, die het spel niet maakte" "$T/fout" || fail "the trigger was not named: $(cat "$T/fout")"
[[ $(aantal "$T/klas/voortgang.sqlite" Anna) == 2 ]] || fail "the trigger ran: $(aantal "$T/klas/voortgang.sqlite" Anna)"
[[ $(aantal "$(eigen "$kind1")" Anna "verzonden = -1") == 3 ]] || fail "the answers were not kept apart"
[[ $(export_csv "$T/klas") == 1 ]] || fail "the export read a file with a foreign trigger"
grep -q "niet maakte" "$T/csvfout" || fail "the export did not say why: $(cat "$T/csvfout")"

echo "== the class folder through another account's link"
rm -rf "$T/gedeeld" "$T/thuis-$kind1/.local"
mkdir "$T/gedeeld"
chgrp "$groep" "$T/gedeeld"
chmod 2775 "$T/gedeeld"
alskind "$kind2" mkdir "$T/gedeeld/van-kind2"
alskind "$kind2" ln -s "$T/gedeeld/van-kind2" "$T/gedeeld/klas"
speel jfj "$T/gedeeld/klas"
grep -q "symbolische koppeling van een andere gebruiker" "$T/fout" || fail "the link was followed: $(cat "$T/fout")"
[[ ! -e $T/gedeeld/van-kind2/voortgang.sqlite ]] || fail "the answers went into kind2's folder"
[[ $(aantal "$(eigen "$kind1")" Anna "verzonden = -1") == 3 ]] || fail "the answers were not kept apart"
[[ $(export_csv "$T/gedeeld/klas") == 1 ]] || fail "the export followed the link"
# One's own link is one's own choice.
rm -rf "$T/thuis-$kind1/.local"
alskind "$kind1" ln -s "$T/gedeeld/van-kind2" "$T/gedeeld/eigen-link"
chmod 2775 "$T/gedeeld/van-kind2"
speel j "$T/gedeeld/eigen-link"
[[ $(aantal "$T/gedeeld/van-kind2/voortgang.sqlite" Anna) == 1 ]] || fail "one's own link was refused: $(cat "$T/fout")"
echo "all planted-file checks passed"
