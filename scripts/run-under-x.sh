#!/usr/bin/env bash
# Runs a test program on a display of its own: a virtual X server (Xvfb) started for this run only
# and the toolkit's X platform. The server picks a free display number itself, so any number of
# runs can go side by side; it ends with the program, and by itself once its last client has gone
# (should this script be killed before it can end it).
#   run-under-x.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "run-under-x.sh: Xvfb is not installed (make deps installs it)" >&2
  exit 1
fi

tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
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

status=0
env -u WAYLAND_DISPLAY DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
