#!/usr/bin/env bash
# The whole suite, several times in a row, on a machine kept busy by two
# processor-bound workers and a disk writer, as a shared CI machine may be.
# Usage: tools/test-busy.sh [ROUNDS]   (3 by default)
set -euo pipefail
rounds=${1:-3}
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SETUP_PACKAGES_ONLY=1 source "$root/tools/setup.sh"
work="$(mktemp -d)"
stress-ng --cpu 2 --hdd 1 --temp-path "$work" --timeout 3h >"$work/stress.log" 2>&1 &
stress=$!
failed=0
# The logs stay when a round failed.
trap 'kill "$stress" 2>/dev/null; wait "$stress" 2>/dev/null; ((failed)) || rm -rf "$work"' EXIT
for ((r = 1; r <= rounds; r++)); do
  start=$SECONDS
  if bash "$root/tools/test.sh" >"$work/round$r.log" 2>&1; then result=passed; else result=FAILED; failed=1; fi
  echo "round $r: $result in $((SECONDS - start)) s"
  [[ $result == passed ]] || grep -E 'FAIL|Failed|tests passed' "$work/round$r.log" || true
  [[ $result == passed ]] || echo "log: $work/round$r.log"
done
exit "$failed"
