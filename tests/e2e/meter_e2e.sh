#!/usr/bin/env bash
# One call metered by the real program under its own Xvfb, driven by its keyboard mnemonics, with
# the clock of 2 May 1996 10:00 (City, 90 s units): checks the exit code, the call log's two
# lines and the settings file written at the end.
# Usage: meter_e2e.sh PATH/TO/zelvano
set -uo pipefail

zelvano=$(realpath "$1")
# shellcheck source=desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
need_tools Xvfb xdotool faketime setsid
start_work_dir zelvano-e2e
start_display

enter_run_dir
printf '0\r\n0\r\n0\r\n0\r\n1\r\n' >ZELVANO.INI

# Only the wall clock is faked: the timers keep real time. The arguments, toolkit options among them, must change nothing.
FAKETIME_DONT_FAKE_MONOTONIC=1 start_program timeout 60 faketime '1996-05-02 10:00:00' "$zelvano" \
    -platform offscreen -reverse --help x

wid=$(wait_for_window '^Zelvano for OS/2$') || {
    running || fail "program ended before its window appeared"
    fail "meter window did not appear"
}

press "$wid" alt+r
sleep 3.5
press "$wid" alt+t
sleep 0.5
press "$wid" alt+x

wait_for_exit

[ -f ZELVANO.LOG ] || fail "no call log"
mapfile -t lines <ZELVANO.LOG
[ "${#lines[@]}" -eq 2 ] || fail "call log has ${#lines[@]} lines: $(cat -A ZELVANO.LOG)"
[ "$(tail -c 2 ZELVANO.LOG | od -An -tx1 | tr -d ' ')" = "0d0a" ] || fail "log does not end in CR LF"
stamp='2:5:1996 10:0[0-1]:[0-5][0-9]'
[[ "${lines[0]}" =~ ^${stamp}\ Begin\ des\ Verbindung\ in\ Zone\ :\ Ortszone/Citybereich$'\r'$ ]] ||
    fail "begin line: $(printf '%s' "${lines[0]}" | cat -A)"
[[ "${lines[1]}" =~ ^${stamp}\ Ende\.\ Verbindungsdauer:\ ([0-9]+)\ sec\.\ Kosten:\ 0,12\ DM\ $'\r'$ ]] ||
    fail "end line: $(printf '%s' "${lines[1]}" | cat -A)"
seconds=${BASH_REMATCH[1]}
# Start and Stop lie 3.5 s apart: a few ticks, however busy the machine.
[ "$seconds" -ge 1 ] && [ "$seconds" -le 10 ] || fail "duration $seconds"

printf '0\r\n0\r\n0\r\n0\r\n1\r\n' | cmp -s - ZELVANO.INI ||
    fail "settings file: $(cat -A ZELVANO.INI)"

echo "PASS: ${lines[1]%$'\r'}"
