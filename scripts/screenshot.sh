#!/usr/bin/env bash
# Runs a program under a private X server, waits for its window, saves a picture of the whole
# screen and ends the program again.
#
#   scripts/screenshot.sh OUTPUT.png 'WINDOW TITLE' PROGRAM [ARGS...]
#
# e.g. scripts/screenshot.sh meter.png 'Zelvano for OS/2' build/zelvano
#      scripts/screenshot.sh t100.png 'Zelvano for OS/2' build/tests/platform/show_template 100
#
# The server is "Xvfb :N -screen 0 1280x1024x24 -nolisten tcp" on the first free N from 99, with
# no window manager: windows have no title bars and sit where the program places them.
# Environment: SETTLE seconds between the window's appearing and the picture (default 1), so it
# has painted; KEYS, xdotool key names sent to the window before the picture (e.g. "alt+r").
# Exit code: 0 with the picture saved; 1 when the window did not appear within 20 seconds.
set -euo pipefail
if [ $# -lt 3 ]; then
    sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
fi
output=$1
title=$2
shift 2

display=99
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
program=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null || true
    kill "$server" 2>/dev/null && wait "$server" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done
export DISPLAY=":$display"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$@" &
program=$!
if ! window=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -n 1); then
    echo "screenshot: no window titled '$title' appeared" >&2
    exit 1
fi
if [ -n "${KEYS:-}" ]; then
    xdotool windowfocus --sync "$window"
    for key in $KEYS; do
        xdotool key --clearmodifiers "$key"
    done
fi
sleep "${SETTLE:-1}"
import -window root "$output"
echo "$output"
