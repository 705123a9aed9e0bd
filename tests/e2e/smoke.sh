#!/usr/bin/env bash
# Starts the demo service and the bundle as a user would, and waits for the
# window's first painted frame. Then the same with no service listening: the
# window must still open.
# Usage: smoke.sh <bundle/velmora> <velmora-devserver>
set -euo pipefail
velmora="$1"
devserver="$2"

work=$(mktemp -d)
cleanup() {
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME="$work/data"
export XDG_STATE_HOME="$work/state"  # the demo service's saved state
unset DBUS_SESSION_BUS_ADDRESS

"$devserver" --port 0 >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 1 100); do
  grep -q listening "$work/server.log" && break
  sleep 0.05
done
grep -q listening "$work/server.log" || { cat "$work/server.log"; echo "demo service did not start"; exit 1; }
port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\).*|\1|p' "$work/server.log")

run_once() {
  VELMORA_QUIT_AFTER_FIRST_FRAME=1 VELMORA_API_BASE="$1" timeout 60 "$velmora" extra --args >"$work/out.log" 2>&1 || {
    cat "$work/out.log"
    echo "velmora failed with $1"
    exit 1
  }
  grep -q '^first-frame-us ' "$work/out.log" || { cat "$work/out.log"; echo "no first frame with $1"; exit 1; }
}

run_once "http://127.0.0.1:$port/api/v1"
kill "$server"
server=
run_once "http://127.0.0.1:$port/api/v1"
echo "smoke: ok"
