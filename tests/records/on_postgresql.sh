#!/usr/bin/env bash
# Runs a test program on a PostgreSQL server of its own, which pg_virtualenv
# makes for the run and drops after (as root too: -t keeps its cluster in a
# temporary folder). Its port comes from this process's number rather than
# being the first one free, so that servers made at the same moment, by
# tests run side by side or by several builds on one machine, don't both
# take the same one.
set -euo pipefail
port=$((20000 + $$ % 10000))
while (: </dev/tcp/127.0.0.1/"$port") 2>/dev/null; do
    port=$((port + 1))
done
PGPORT=$port exec "$VELMORA_PG_VIRTUALENV" -t "$@"
