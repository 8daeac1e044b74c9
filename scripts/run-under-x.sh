#!/usr/bin/env bash
# Runs a test program on a display of its own: a virtual X server (Xvfb) started for this run only
# and the toolkit's X platform. The server picks a free display number itself, so any number of
# runs can go side by side; it ends with the program, and by itself once its last client has gone
# (should this script be killed before it can end it).
#   run-under-x.sh [--wm openbox] PROGRAM [ARGUMENTS...]
# With --wm the display gets a window manager first, as a desktop has one: the program starts once
# the manager runs, and the manager ends with the server.
set -euo pipefail

wm=
if [ "${1:-}" = "--wm" ]; then
  wm=${2:?run-under-x.sh: --wm needs the name of a window manager}
  shift 2
fi

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "run-under-x.sh: Xvfb is not installed (make deps installs it)" >&2
  exit 1
fi
if [ -n "$wm" ] && ! command -v "$wm" >/dev/null 2>&1; then
  echo "run-under-x.sh: the window manager $wm is not installed (make deps installs openbox)" >&2
  exit 1
fi

tmp=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
  for pid in $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The server writes its display number to the pipe once it accepts connections.
mkfifo "$tmp/displayfd"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -terminate 3>"$tmp/displayfd" \
  >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
display=
if ! read -r -t 30 display <"$tmp/displayfd" || [ -z "$display" ]; then
  echo "run-under-x.sh: the virtual X server did not start:" >&2
  cat "$tmp/xvfb.log" >&2
  exit 1
fi

# The manager runs its start-up command once it manages the screen; that command marks it ready.
if [ -n "$wm" ]; then
  DISPLAY=":$display" "$wm" --startup "touch $tmp/wm-ready" >"$tmp/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 300); do
    [ -e "$tmp/wm-ready" ] && break
    if ! kill -0 "$wm_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if [ ! -e "$tmp/wm-ready" ]; then
    echo "run-under-x.sh: the window manager $wm did not start:" >&2
    cat "$tmp/wm.log" >&2
    exit 1
  fi
fi

status=0
env -u WAYLAND_DISPLAY DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
