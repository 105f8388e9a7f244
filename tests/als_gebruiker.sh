#!/usr/bin/env bash
# Runs a test program as an ordinary user (nobody), the way a child's
# account meets the game's files: root would pass checks a player cannot.
# Usage: als_gebruiker.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
program="$(realpath "$1")"
shift
if [[ "$(id -u)" != 0 ]]; then exec "$program" "$@"; fi
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
chmod 1777 "$home"
cp "$program" "$home/"
setpriv --reuid=65534 --regid=65534 --clear-groups \
  env HOME="$home" TMPDIR="$home" "$home/$(basename "$program")" "$@"
