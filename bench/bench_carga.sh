#!/usr/bin/env bash
# Many clerks at once on one demo database (bench_carga): 1, 10 and 50 clerks straight to PostgreSQL,
# then 200 through PgBouncer in transaction pooling, as a university with many offices shares one
# server. PgBouncer is started here, listening only on a socket folder of its own (the program always
# connects to port 5432, so the folder is what sets it apart), and stopped at the end.
#   bench/bench_carga.sh SOCKET_DIR DBNAME BENCH_DIR [SECONDS]
# SOCKET_DIR: PostgreSQL's socket folder; BENCH_DIR: where bench_carga was built. Fails when any run
# had an error or left an occurrence behind.
set -euo pipefail
. "$(dirname "$0")/../scripts/services/common.sh"
SOCK=$1
DB=$2
BIN=$3
DURACAO=${4:-30}

TMP=$(mktemp -d /tmp/torvelo-pgbouncer.XXXXXX)
mkdir "$TMP/sock"
cat >"$TMP/pgbouncer.ini" <<INI
[databases]
* = host=$SOCK port=5432 user=postgres

[pgbouncer]
listen_addr =
listen_port = 5432
unix_socket_dir = $TMP/sock
auth_type = any
pool_mode = transaction
max_client_conn = 400
default_pool_size = 20
logfile = $TMP/pgbouncer.log
pidfile = $TMP/pgbouncer.pid
INI
if [ "$(id -u)" = 0 ]; then chown -R postgres "$TMP"; fi
chmod 755 "$TMP"
parar() {
  [ -f "$TMP/pgbouncer.pid" ] && kill "$(cat "$TMP/pgbouncer.pid")" 2>/dev/null || true
  rm -rf "$TMP"
}
trap parar EXIT
as_pg pgbouncer -q -d "$TMP/pgbouncer.ini"
for _ in $(seq 50); do [ -S "$TMP/sock/.s.PGSQL.5432" ] && break; sleep 0.1; done
[ -S "$TMP/sock/.s.PGSQL.5432" ] || { cat "$TMP/pgbouncer.log" >&2; exit 1; }

status=0
for N in 1 10 50; do
  "$BIN/bench_carga" "$SOCK" "$DB" "$N" "$DURACAO" direct || status=1
done
"$BIN/bench_carga" "$TMP/sock" "$DB" 200 "$DURACAO" pgbouncer || status=1
exit $status
