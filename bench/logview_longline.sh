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
# shellcheck source=../tests/e2e/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/desktop.sh"
need_tools Xvfb xdotool faketime setsid /usr/bin/time
start_work_dir zelvano-longline
fail_logs=(program.out time.txt)
fail_tail=30
now() { date +%s.%N; }
since() { echo "$(now) - $1" | bc; }

start_display

enter_run_dir
printf '0\r\n0\r\n0\r\n0\r\n1\r\n' >ZELVANO.INI
yes '2:5:1996 10:00:00 Begin des Verbindung in Zone : Fernzone (Rest) > 200 km Umfeld' |
    tr -d '\n' | head -c "$((bytes - 5))" >ZELVANO.LOG
printf '<end>\r\n' >>ZELVANO.LOG
echo "log: $(stat -c %s ZELVANO.LOG) bytes"

FAKETIME_DONT_FAKE_MONOTONIC=1 start_program /usr/bin/time -v -o "$work/time.txt" \
    timeout 900 faketime '1996-05-02 10:00:00' "$zelvano"

key_timeout=600

meter=$(wait_for_window '^Zelvano for OS/2$' 30) || fail "meter window did not appear"
press "$meter" alt+r
started=$(now)

# The open: until the dialog has taken the Escape sent as soon as it appeared.
opened=$(now)
press "$meter" alt+v
dialog=$(wait_for_window '^View Logfile$' 600) || fail "dialog did not appear"
press "$dialog" Escape
wait_window_gone '^View Logfile$' 600 || fail "dialog did not close"
open_time=$(since "$opened")
echo "open and close: $open_time s"

# Mapped before it is filled: the second open is given the first one's time before it is used.
press "$meter" alt+v
dialog=$(wait_for_window '^View Logfile$' 600) || fail "dialog did not appear again"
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
press "$dialog" Escape
wait_window_gone '^View Logfile$' 600 || fail "dialog did not close"

press "$meter" alt+t
elapsed=$(since "$started")
press "$meter" alt+x
wait_for_exit

logged=$(tail -n 1 ZELVANO.LOG | sed -n 's/.*Verbindungsdauer: \([0-9]*\) sec.*/\1/p')
printf 'call: %.1f s passed, %s s logged\n' "$elapsed" "$logged"
grep -E 'Maximum resident|Elapsed' "$work/time.txt"
