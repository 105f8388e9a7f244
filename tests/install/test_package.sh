#!/usr/bin/env bash
# The Debian package that CPack makes from the install rules: its name, its
# contents and dependencies, lintian without errors, and installing then
# removing it (into a scratch root, so the machine itself is left alone)
# leaves no file behind.
# Usage: test_package.sh BUILD_DIR
set -euo pipefail
# dpkg and dpkg-shlibdeps call ldconfig and friends, which an ordinary user's
# PATH (one with sudo rights included) may not reach.
export PATH="$PATH:/usr/sbin:/sbin"
BUILD=$1
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
ID=be.talmiro.Zolvander

fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== cpack"
(cd "$T" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$T/out" >"$T/cpack.log" 2>&1) \
  || { cat "$T/cpack.log"; fail "cpack failed"; }
deb=$T/out/zolvander_1.0-1_amd64.deb
[[ -f $deb ]] || fail "no zolvander_1.0-1_amd64.deb, but: $(ls "$T/out")"

echo "== contents"
dpkg-deb -c "$deb" >"$T/contents"
for f in usr/bin/zolvander \
  usr/share/zolvander/Data/Help.txt usr/share/zolvander/Data/scores1.dat \
  usr/share/zolvander/Beeld/mervolt.gif usr/share/zolvander/Beeld/winter.jpg \
  usr/share/zolvander/Geluid/cooleys.mid usr/share/zolvander/Geluid/fout.wav \
  usr/share/applications/$ID.desktop usr/share/applications/$ID.Voortgang.desktop usr/share/metainfo/$ID.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/$ID.svg \
  usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/$ID.png \
  usr/share/man/man6/zolvander.6.gz usr/share/man/nl/man6/zolvander.6.gz \
  usr/share/doc/zolvander/copyright usr/share/doc/zolvander/zolvander.conf.example \
  usr/share/doc/zolvander/gids-voor-ouders-en-leerkrachten.html; do
  grep -q " \./$f\$" "$T/contents" || fail "not in the package: $f"
done
grep -q "scores1\.dat\.lock" "$T/contents" && fail "a lock file was packed"
owners=$(awk '{print $2}' "$T/contents" | sort -u)
[[ $owners == root/root ]] || fail "files not owned by root: $owners"

depends=$(dpkg-deb -f "$deb" Depends)
for d in fonts-liberation timgm6mb-soundfont qt6-translations-l10n libicu libqt6svg6 libqt6sql6-sqlite libqt6charts6 qt6-qpa-plugins; do
  grep -q "\b$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done
# Reading aloud needs the service and its Dutch voice, no Qt speech plugin.
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q "\bspeech-dispatcher-espeak-ng\b" <<<"$recommends" || fail "Recommends lacks speech-dispatcher-espeak-ng: $recommends"
grep -q "qt6-speech\|libqt6texttospeech" <<<"$depends, $recommends" && fail "a Qt speech package is still named: $depends, $recommends"
# The linked and the loaded libraries, with their versions.
for d in libqt6widgets6 libsdl2-2.0-0 libsdl2-mixer-2.0-0; do
  grep -qE "\b$d \(>= [0-9]" <<<"$depends" || fail "Depends lacks $d with a version: $depends"
done

echo "== lintian"
rc=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$T/lintian" 2>&1 || rc=$?
cat "$T/lintian"
((rc == 0)) || fail "lintian reports errors or did not run (exit $rc)"
if grep -q '^E:' "$T/lintian"; then fail "lintian reports errors"; fi

echo "== install and remove"
R=$T/root
mkdir -p "$R/var/lib/dpkg/updates" "$R/var/lib/dpkg/info" "$R/var/log"
touch "$R/var/lib/dpkg/status"
# The scratch root holds no other package: the dependencies are the machine's.
dpkg --root="$R" --force-depends --force-not-root -i "$deb" >"$T/dpkg.log" 2>&1 \
  || { cat "$T/dpkg.log"; fail "dpkg -i failed"; }
[[ -x $R/usr/bin/zolvander ]] || fail "dpkg -i did not install the program"
grep -qx "Exec=zolvander" "$R/usr/share/applications/$ID.desktop" || fail "menu entry does not start zolvander"
version=$(QT_QPA_PLATFORM=offscreen "$R/usr/bin/zolvander" --version 2>/dev/null)
[[ $version == "zolvander 1.0" ]] || fail "installed program says: $version"
dpkg --root="$R" --force-not-root -r zolvander >>"$T/dpkg.log" 2>&1 || { cat "$T/dpkg.log"; fail "dpkg -r failed"; }
left=$(cd "$R" && find . -mindepth 1 -not -type d -not -path './var/*')
[[ -z $left ]] || fail "dpkg -r left: $left"
echo "all package checks passed"
