#!/usr/bin/env bash
# Runs a command on the current display when one answers, otherwise on a
# virtual display of its own. scripts/test starts one virtual display for the
# whole suite, so each case does not pay for starting its own.
set -euo pipefail
# scripts/test names the display it checked once for the whole suite.
if [ -n "${DISPLAY:-}" ] && [ "${VELMORA_SUITE_DISPLAY:-}" = "$DISPLAY" ]; then
  exec "$@"
fi
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x800x24" "$@"
