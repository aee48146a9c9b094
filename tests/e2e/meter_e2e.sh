#!/usr/bin/env bash
# One call metered by the real program under its own Xvfb, driven by its keyboard mnemonics, with
# the clock of 2 May 1996 10:00 (City, 90 s units): checks the exit code, the call log's two
# lines and the settings file written at the end.
# Usage: meter_e2e.sh PATH/TO/zelvano
set -uo pipefail

zelvano=$(realpath "$1")
for tool in Xvfb xdotool faketime setsid; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zelvano-e2e-XXXXXX")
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
    for f in "$work"/program.out "$work"/xvfb.log; do
        [ -s "$f" ] && { echo "--- $(basename "$f")"; cat "$f"; }
    done
    exit 1
}

# Xvfb picks a free display itself and reports it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb reported no display"
export DISPLAY=":$(head -n1 "$work/display")"
# A platform chosen for the widget tests would keep the window off this server.
unset QT_QPA_PLATFORM

mkdir "$work/run"
cd "$work/run" || fail "no run directory"
printf '0\r\n0\r\n0\r\n0\r\n1\r\n' >ZELVANO.INI

# Own process group, so that cleanup reaches faketime's child too; its timers keep real time.
# The arguments, toolkit options among them, must change nothing.
FAKETIME_DONT_FAKE_MONOTONIC=1 setsid timeout 60 faketime '1996-05-02 10:00:00' "$zelvano" \
    -platform offscreen -reverse --help x \
    >"$work/program.out" 2>&1 &
app_pid=$!

wid=""
for _ in $(seq 150); do
    wid=$(xdotool search --onlyvisible --name '^Zelvano for OS/2$' 2>/dev/null | head -n1)
    [ -n "$wid" ] && break
    kill -0 "$app_pid" 2>/dev/null || fail "program ended before its window appeared"
    sleep 0.2
done
[ -n "$wid" ] || fail "meter window did not appear"

# No window manager: the focus is given before every key.
key() {
    timeout 10 xdotool windowfocus --sync "$wid" && timeout 10 xdotool key --clearmodifiers "$1" ||
        fail "could not press $1"
}
key alt+r
sleep 3.5
key alt+t
sleep 0.5
key alt+x

wait "$app_pid"
rc=$?
app_pid=""
[ "$rc" -eq 0 ] || fail "exit code $rc"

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
