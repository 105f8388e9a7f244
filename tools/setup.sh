#!/usr/bin/env bash
# Installs the Debian packages Zolvander needs (only those missing) and builds it.
# Sourced by play.sh, test.sh and bench-start.sh; the one place that names the packages.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libsdl2-mixer-dev libicu-dev
  # run time: fonts that match Arial and Courier New, the General MIDI sound font, link opener
  qt6-qpa-plugins libqt6svg6 fonts-liberation timgm6mb-soundfont xdg-utils
  # run time: Qt's own texts (menus, buttons, command-line help) in Dutch
  qt6-translations-l10n
  # run time: reading aloud, a Dutch voice through speech-dispatcher and espeak-ng
  speech-dispatcher speech-dispatcher-espeak-ng
  # run time: printing the progress reports (Qt PrintSupport, with its CUPS plugin)
  libqt6printsupport6
  # run time: the progress records' SQLite driver
  libqt6sql6-sqlite
  # run time: a school's progress server (Qt's PostgreSQL driver); tests: a throwaway PostgreSQL 15 cluster
  libqt6sql6-psql postgresql
  # content: pictures, tunes, sounds
  librsvg2-bin imagemagick abcmidi sox
  # speech tests: espeak-ng's own program makes the reference of what the service said
  espeak-ng
  # tests and looking at the game; tools/test-busy.sh loads the machine beside them
  libbenchmark-dev xvfb xauth stress-ng
  # progress tests: the records read as they lie on disk, the reports' PDFs read back (pdftotext, pdfimages)
  sqlite3 poppler-utils
  # a real window manager for the desktop journey test
  openbox wmctrl xdotool
  # tools/bench-start.sh: xev and xprop watch for the first window
  x11-utils
  # the CSV export read back by a real LibreOffice Calc (about 2 to 3 minutes to install)
  libreoffice-calc-nogui
  # the second Liberation that a desktop's LibreOffice brings: the picture
  # tests must keep to fonts-liberation's own files beside it (tests/lettertypen.conf)
  fonts-liberation2
  # install and package tests: the Debian package (dpkg-shlibdeps, file), its
  # checkers, and watching which files the installed game opens
  dpkg-dev file lintian man-db desktop-file-utils appstream strace
)

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  # Only the package installation needs root; a normal user is asked through sudo.
  as_root=()
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# bench-start.sh builds its own targets elsewhere.
[[ -n ${SETUP_PACKAGES_ONLY:-} ]] && return 0
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
