#!/usr/bin/env bash
# The smoke test and the one-window hand-over again, under a headless Wayland
# compositor (weston), as on GNOME's default session: a fault that shows only
# on Wayland is caught here.
# Usage: wayland.sh <bundle/velmora> <velmora-devserver>
set -euo pipefail
velmora="$1"
devserver="$2"
here=$(cd "$(dirname "$0")" && pwd)
command -v weston >/dev/null || { echo "wayland: no weston (scripts/bootstrap installs it)"; exit 77; }

runtime=$(mktemp -d)  # owner-only, as Wayland wants its runtime folder
compositor=
cleanup() {
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT
socket=wayland-velmora
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
  --width=1280 --height=800 >"$runtime/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 1 100); do [ -S "$runtime/$socket" ] && break; sleep 0.05; done
[ -S "$runtime/$socket" ] || { cat "$runtime/weston.log"; echo "wayland: weston did not start"; exit 1; }

# Wayland only: no X display to fall back to.
unset DISPLAY
export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" GDK_BACKEND=wayland
"$here/smoke.sh" "$velmora" "$devserver"
"$here/desktop.sh" "$velmora"
echo "wayland: ok"
