#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the server tests.
#   pg_test_cluster.sh start STATEFILE   initdb + start on a free loopback port; writes
#                                        "DIR PORT" to STATEFILE
#   pg_test_cluster.sh stop STATEFILE    stops the cluster and removes its directory
#   pg_test_cluster.sh pause|resume STATEFILE   stops it at once / starts it again (same port)
# As root the cluster runs as "nobody" (the server refuses to run as root); its directory is
# a fresh temporary one, so nothing else of the machine is touched. Exit 0 ok, 1 failed.
set -euo pipefail
action="${1:?start or stop}"
state="${2:?state file}"

bindir=""
for d in /usr/lib/postgresql/*/bin; do
  [ -x "$d/initdb" ] && bindir="$d"
done
if [ -z "$bindir" ]; then
  echo "pg_test_cluster: no PostgreSQL server found under /usr/lib/postgresql (scripts/bootstrap installs it)" >&2
  exit 1
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

stop() {
  [ -f "$state" ] || return 0
  local dir port
  read -r dir port <"$state" || true
  if [ -n "${dir:-}" ] && [ -d "$dir" ]; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
  fi
  rm -f "$state"
}

server_options() {
  # Fast and disposable: no fsync (a stopped cluster still keeps its commits: the system
  # has them); enough connections for several servers at once.
  echo "-p $1 -k $2 -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off -c max_connections=600 -c shared_buffers=64MB"
}

case "$action" in
  stop)
    stop
    ;;
  pause | resume)
    read -r dir port <"$state"
    if [ "$action" = pause ]; then
      as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null
    else
      as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 start -o "$(server_options "$port" "$dir")" >/dev/null
    fi
    ;;
  start)
    stop  # a cluster left behind by an interrupted run
    dir="$(mktemp -d "${TMPDIR:-/tmp}/quiz-pg-XXXXXX")"
    chmod 700 "$dir"
    [ "$(id -u)" -eq 0 ] && chown nobody "$dir"
    as_owner "$bindir/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 || {
      cat "$dir/initdb.log" >&2
      rm -rf "$dir"
      exit 1
    }
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      port=$((20000 + RANDOM % 40000))
      if as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 start \
        -o "$(server_options "$port" "$dir")" >/dev/null 2>&1; then
        echo "$dir $port" >"$state"
        exit 0
      fi
    done
    cat "$dir/server.log" >&2 || true
    rm -rf "$dir"
    exit 1
    ;;
  *)
    echo "pg_test_cluster: unknown action $action" >&2
    exit 1
    ;;
esac
