#!/usr/bin/env bash
# Runs COMMAND beside a throwaway PostgreSQL cluster: made with initdb in a
# temporary folder, listening only on a Unix socket there, stopped and removed
# at the end whatever happens. initdb refuses root, so under root the cluster
# runs as nobody. The database zolvander and the game's and the window's roles
# are made as a school's README shows; those two sign in with a password that
# only libpq's password file holds (the superuser zolvander_beheer needs none).
# A machine without PostgreSQL fails here: these tests need a real server.
# The command finds it through:
#   ZOLVANDER_PG_SOCKET  the socket's folder     ZOLVANDER_PG_PORT  its number
#   ZOLVANDER_PG_CTL     "start" or "stop" the cluster (for a server that goes away)
#   PGPASSFILE           the roles' passwords
# ZOLVANDER_PG_FSYNC=on, ZOLVANDER_PG_MAX_CONNECTIONS=N and
# ZOLVANDER_PG_SHARED_BUFFERS=SIZE change the server's settings for
# tools/bench-server.sh.
# Usage: pg_cluster.sh COMMAND [ARGUMENTS...]
set -euo pipefail
bin="$(pg_config --bindir 2>/dev/null || true)"
[[ -x "$bin/initdb" ]] || bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [[ ! -x "$bin/initdb" || ! -x "$bin/pg_ctl" ]]; then
  echo "pg_cluster.sh: initdb and pg_ctl not found; install the package postgresql (tools/setup.sh)" >&2
  exit 1
fi

dir="$(mktemp -d)"
chmod 755 "$dir"
as=()
if ((EUID == 0)); then
  chown 65534:65534 "$dir"
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$dir")
fi
stop() {
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 143' TERM INT

# One port per run, so runs side by side never meet (the socket's name holds it).
port=$((20000 + RANDOM % 30000))
"${as[@]}" "$bin/initdb" -D "$dir/data" -U zolvander_beheer --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
  || { cat "$dir/initdb.log" >&2; exit 1; }
cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$dir'
port = $port
fsync = ${ZOLVANDER_PG_FSYNC:-off}
max_connections = ${ZOLVANDER_PG_MAX_CONNECTIONS:-100}
shared_buffers = ${ZOLVANDER_PG_SHARED_BUFFERS:-128MB}
CONF
cat >"$dir/data/pg_hba.conf" <<HBA
local all zolvander_beheer trust
local all all scram-sha-256
HBA
cat >"$dir/pgctl" <<CTL
#!/bin/sh
exec ${as[*]} "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -m fast "\$1" >/dev/null
CTL
chmod 755 "$dir/pgctl"
"$dir/pgctl" start || { cat "$dir/server.log" >&2; exit 1; }

"$bin/psql" -h "$dir" -p "$port" -U zolvander_beheer -d postgres -v ON_ERROR_STOP=1 -q <<'SQL'
CREATE DATABASE zolvander;
CREATE ROLE zolvander_spel LOGIN PASSWORD 'spel-7Qx';
CREATE ROLE zolvander_voortgang LOGIN PASSWORD 'venster-3Kd';
SQL
# libpq reads it only when no one else may.
(umask 077; printf '%s\n' "*:$port:zolvander:zolvander_spel:spel-7Qx" "*:$port:zolvander:zolvander_voortgang:venster-3Kd" >"$dir/pgpass")
export PGPASSFILE="$dir/pgpass"

export ZOLVANDER_PG_SOCKET="$dir" ZOLVANDER_PG_PORT="$port" ZOLVANDER_PG_CTL="$dir/pgctl"
set +e
# In the background, so a timeout's signal reaches the command too and the
# cluster is still stopped.
"$@" &
child=$!
trap 'kill "$child" 2>/dev/null; exit 143' TERM INT
wait "$child"
code=$?
set -e
((code == 0)) || { echo "--- server log ---" >&2; tail -n 40 "$dir/server.log" >&2; }
exit $code
