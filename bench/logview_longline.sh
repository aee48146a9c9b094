#!/usr/bin/env bash
# The real program under its own Xvfb, with a call log of one very long line: starts a call, opens
# View Logfile and closes it once to time the open, opens it again and drags the list's scroll bar
# to the line's end and back for a while, closes it and ends the call. Reports the open's time,
# the program's peak memory and the call's logged duration against the time that passed: a call
# whose window thread was blocked loses seconds. A measurement, run by hand; ctest does not run it.
# Usage: logview_longline.sh PATH/TO/zelvano LINE_BYTES [SECONDS_SCROLLING] [SHOT.png]
set -uo pipefail

zelvano=$(realpath "$1") && [ -x "$zelvano" ] || { echo "no program $1"; exit 2; }
bytes=$2
scrolling=${3:-10}
shot=${4:-}
for tool in Xvfb xdotool faketime setsid /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zelvano-longline-XXXXXX")
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill -TERM -- "-$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    for f in "$work"/program.out "$work"/time.txt; do
        [ -s "$f" ] && { echo "--- $(basename "$f")"; tail -n 30 "$f"; }
    done
    exit 1
}
now() { date +%s.%N; }
since() { echo "$(now) - $1" | bc; }

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb reported no display"
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM

mkdir "$work/run" && cd "$work/run" || fail "no run directory"
printf '0\r\n0\r\n0\r\n0\r\n1\r\n' >ZELVANO.INI
yes '2:5:1996 10:00:00 Begin des Verbindung in Zone : Fernzone (Rest) > 200 km Umfeld' |
    tr -d '\n' | head -c "$((bytes - 5))" >ZELVANO.LOG
printf '<end>\r\n' >>ZELVANO.LOG
echo "log: $(stat -c %s ZELVANO.LOG) bytes"

FAKETIME_DONT_FAKE_MONOTONIC=1 setsid /usr/bin/time -v -o "$work/time.txt" \
    timeout 900 faketime '1996-05-02 10:00:00' "$zelvano" >"$work/program.out" 2>&1 &
app_pid=$!

find_window() { # TITLE, seconds to wait; prints nothing when the program ended first
    local wid=""
    for _ in $(seq $(($2 * 10))); do
        wid=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
        [ -n "$wid" ] && break
        kill -0 "$app_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    echo "$wid"
}
key() { # WINDOW KEY
    timeout 600 xdotool windowfocus --sync "$1" && timeout 600 xdotool key --clearmodifiers "$2" ||
        fail "could not press $2"
}
wait_gone() {
    while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
        kill -0 "$app_pid" 2>/dev/null || fail "program ended"
        sleep 0.05
    done
}

meter=$(find_window '^Zelvano for OS/2$' 30)
[ -n "$meter" ] || fail "meter window did not appear"
key "$meter" alt+r
started=$(now)

# The open: until the dialog has taken the Escape sent as soon as it appeared.
opened=$(now)
key "$meter" alt+v
dialog=$(find_window '^View Logfile$' 600)
[ -n "$dialog" ] || fail "dialog did not appear"
key "$dialog" Escape
wait_gone '^View Logfile$'
open_time=$(since "$opened")
echo "open and close: $open_time s"

# Mapped before it is filled: the second open is given the first one's time before it is used.
key "$meter" alt+v
dialog=$(find_window '^View Logfile$' 600)
[ -n "$dialog" ] || fail "dialog did not appear again"
sleep "$open_time"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# The list lies 6..249 dialog units across and 2..77 down a 255 x 115 dialog; its horizontal
# scroll bar runs along its bottom, left of the vertical one. A middle click on the groove puts
# the slider there.
bar_y=$((HEIGHT * 77 / 115 - 8))
end_x=$((WIDTH * 249 / 255 - 40))
start_x=$((WIDTH * 6 / 255 + 20))
deadline=$(echo "$(now) + $scrolling" | bc)
turns=0
while [ "$(echo "$(now) < $deadline" | bc)" -eq 1 ]; do
    xdotool mousemove --window "$dialog" "$end_x" "$bar_y" click 2
    sleep 0.4
    if [ -n "$shot" ] && [ "$turns" -eq 0 ] && command -v import >/dev/null; then
        import -window root "$shot"
    fi
    xdotool mousemove --window "$dialog" "$start_x" "$bar_y" click 2
    sleep 0.4
    turns=$((turns + 1))
done
echo "scrolled to the end and back $turns times"
key "$dialog" Escape
wait_gone '^View Logfile$'

key "$meter" alt+t
elapsed=$(since "$started")
key "$meter" alt+x
wait "$app_pid"
rc=$?
app_pid=""
[ "$rc" -eq 0 ] || fail "exit code $rc"

logged=$(tail -n 1 ZELVANO.LOG | sed -n 's/.*Verbindungsdauer: \([0-9]*\) sec.*/\1/p')
printf 'call: %.1f s passed, %s s logged\n' "$elapsed" "$logged"
grep -E 'Maximum resident|Elapsed' "$work/time.txt"
