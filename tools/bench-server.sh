#!/usr/bin/env bash
# Scale of one school board's progress server, measured (not part of ctest):
# a throwaway PostgreSQL 15 (tests/progress/pg_cluster.sh, Unix socket only,
# with fsync on as a real server has it) filled with a school year of answers,
# then COMPUTERS simulated computers playing "op maat" series at once.
#   bash tools/bench-server.sh [SCHOOLS [CHILDREN [ANSWERS_PER_CHILD [COMPUTERS [SERIES [RAMP]]]]]]
# The defaults are a school board: 50 schools x 600 children x 667 answers
# (20 million), 200 computers, 3 series each, starting over 60 s. Making the 20 million takes
# a while (about 10 minutes on two idle cores); try 5 600 667 200 3 first.
set -euo pipefail
cd "$(dirname "$0")/.."
scholen=${1:-50} kinderen=${2:-600} antwoorden=${3:-667} computers=${4:-200} reeksen=${5:-3} spreiding=${6:-60}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target serverbelasting >/dev/null
# Each computer holds two connections (its sender and its reads).
# A quarter of a small server's 8 GB for PostgreSQL's own cache, as its
# documentation advises for a dedicated server.
export ZOLVANDER_PG_FSYNC=on ZOLVANDER_PG_MAX_CONNECTIONS=$((2 * computers + 20)) ZOLVANDER_PG_SHARED_BUFFERS=${ZOLVANDER_PG_SHARED_BUFFERS:-2GB}
exec bash tests/progress/pg_cluster.sh "$(pwd)/build/tests/serverbelasting" "$scholen" "$kinderen" "$antwoorden" "$computers" "$reeksen" "$spreiding"
