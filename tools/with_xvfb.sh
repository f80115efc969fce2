#!/usr/bin/env bash
# Runs a command with DISPLAY set to a virtual X display of its own, for the tests that draw
# with OpenGL (Mesa's software renderer). Xvfb picks a free display number, takes no TCP
# connections, and is stopped when the command ends, however it ends.
set -uo pipefail
fifo=$(mktemp -u /tmp/jz-xvfb.XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 3>"$fifo" 2>/dev/null &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$fifo"; }
trap cleanup EXIT
trap 'exit 130' INT TERM
if ! read -r -t 30 display <"$fifo"; then
  echo "Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1
"$@"
