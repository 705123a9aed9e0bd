#!/usr/bin/env bash
# The program as the desktop meets it: the command line answers without a
# display; on a session bus of its own, the bus starts it for a link, and a
# later start (bare or with a link) brings that window forward and ends, so
# three starts give one window.
# Usage: desktop.sh <bundle/velmora>
set -euo pipefail
velmora="$1"
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "desktop: $*"; exit 1; }

# ---- The command line, with no display and no bus.
check_cli() {  # expected status, stream (out|err), pattern, arguments...
  local want="$1" stream="$2" pattern="$3"
  shift 3
  local out err status=0 errfile
  errfile=$(mktemp)
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS= timeout 10 "$velmora" "$@" 2>"$errfile") || status=$?
  err=$(cat "$errfile")
  rm -f "$errfile"
  [ "$status" = "$want" ] || fail "velmora $* ended with $status, not $want (out: $out; err: $err)"
  local text="$out"
  [ "$stream" = err ] && text="$err"
  # Not through a pipe: grep -q stops reading early, and pipefail would count that.
  grep -qE -- "$pattern" <<<"$text" || fail "velmora $* printed no match for '$pattern' (out: $out; err: $err)"
}
check_cli 0 out '^Foydalanish: velmora' --help
check_cli 0 out '^Foydalanish: velmora' -h
check_cli 0 out '^Velmora 1\.0\.0$' --version
check_cli 0 out '^Velmora 1\.0\.0$' --version 'velmora:reset-password?email=a%40b.uz&token=x'
check_cli 2 err "noma'lum parametr: --bogus" --bogus
check_cli 2 err "noma'lum parametr: -x" -x --help
[ "$(env -u DISPLAY timeout 10 "$velmora" --version 2>&1)" = "Velmora 1.0.0" ] || fail "--version printed more than its line"

# ---- One window per user, on a session bus (and, on X, a display) of this
# test's own. The bus starts the program for its name, as the desktop does for
# the D-Bus activatable menu entry: its output lands in the bus's log.
id=com.velmora.velmora
if [ -z "${VELMORA_DESKTOP_LOG:-}" ]; then
  work=$(mktemp -d)
  xvfb=
  cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
  }
  trap cleanup EXIT
  # On X, a display of its own: the windows counted are this test's only.
  if [ -z "${WAYLAND_DISPLAY:-}" ]; then
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || fail "no virtual display"
    export DISPLAY=":$(head -n1 "$work/display")"
  fi
  export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
  export VELMORA_API_BASE=http://127.0.0.1:9/api/v1 NO_AT_BRIDGE=1 VELMORA_REPORT_FIRST_FRAME=1
  mkdir -p "$XDG_DATA_HOME/dbus-1/services"
  printf '[D-BUS Service]\nName=%s\nExec=%s --gapplication-service\n' "$id" "$(realpath "$velmora")" \
    >"$XDG_DATA_HOME/dbus-1/services/$id.service"
  export VELMORA_DESKTOP_LOG="$work/bus.log"
  status=0
  dbus-run-session -- "$here/desktop.sh" "$velmora" >"$VELMORA_DESKTOP_LOG" 2>&1 || status=$?
  [ $status = 0 ] || { grep -v 'fd limit' "$VELMORA_DESKTOP_LOG"; exit $status; }
  grep '^desktop: ' "$VELMORA_DESKTOP_LOG"
  exit 0
fi

log="$VELMORA_DESKTOP_LOG"
link='velmora:reset-password?email=dilnoza.karimova%40velmora.uz&token=VM-RESET-2026'
# Windows are counted on X; on Wayland a client cannot see others' windows, and
# the later starts' hand-over (they end, the first is activated) is the proof.
windows() {
  if [ -n "${DISPLAY:-}" ]; then xwininfo -root -tree | grep -c '"velmora": ("com.velmora.velmora"' || true; else echo 1; fi
}
wait_for() {  # a line the running instance reports
  for _ in $(seq 1 300); do grep -qF -- "$1" "$log" && return 0; sleep 0.1; done
  fail "the running instance never reported: $1"
}
bus_call() {
  gdbus call --session --dest "$id" --object-path /com/velmora/velmora --method "org.freedesktop.Application.$1" "${@:2}"
}

[ "$(windows)" = 0 ] || [ -z "${DISPLAY:-}" ] || fail "a velmora window is open before the test"
# The desktop opens a link: the bus starts the program, which opens it.
bus_call Open "['$link']" '{}' >/dev/null || fail "the bus did not start the program"
wait_for 'first-frame-us '
wait_for "open $link"

# A bare second start: the running window is brought forward; no second one.
timeout 20 "$velmora" >/dev/null 2>&1 || fail "the second start failed"
wait_for activate
# A start with a link hands it over.
timeout 20 "$velmora" "velmora:home" >/dev/null 2>&1 || fail "the start with a link failed"
wait_for "open velmora:home"
sleep 0.5
[ "$(windows)" = 1 ] || fail "$(windows) windows, not one"
bus_call ActivateAction show-notifications '[]' '{}' >/dev/null || fail "the notifications action is not there"
echo "desktop: ok"
# The instance the bus started ends with the bus.
