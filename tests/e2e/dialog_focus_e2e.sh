#!/usr/bin/env bash
# The keyboard focus after a dialog, in the real program under its own Xvfb: About is opened by
# its mnemonic and closed by Return; one more Return then opens About again (the button that
# opened it has the focus back) and must not reach another button, Exit least of all. Then About
# is closed by Escape and the program ended by its Exit mnemonic.
# Usage: dialog_focus_e2e.sh PATH/TO/zelvano
set -uo pipefail

zelvano=$(realpath "$1")
for tool in Xvfb xdotool setsid; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zelvano-focus-XXXXXX")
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

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb reported no display"
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM

mkdir "$work/run"
cd "$work/run" || fail "no run directory"
printf '0\r\n0\r\n0\r\n0\r\n1\r\n' >ZELVANO.INI

setsid timeout 60 "$zelvano" >"$work/program.out" 2>&1 &
app_pid=$!

running() { kill -0 "$app_pid" 2>/dev/null; }

# Prints the id of the visible window with that title once there is one.
window() {
    local id
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        running || return 1
        sleep 0.2
    done
    return 1
}

gone() {
    for _ in $(seq 50); do
        [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
        sleep 0.2
    done
    return 1
}

# No window manager: the focus is given to the window before every key.
key() {
    timeout 10 xdotool windowfocus --sync "$1" && timeout 10 xdotool key --clearmodifiers "$2" ||
        fail "could not press $2"
}

meter=$(window '^Zelvano for OS/2$') || fail "meter window did not appear"

key "$meter" alt+a
about=$(window '^Copyright$') || fail "Alt+A opened no About"
key "$about" Return
gone '^Copyright$' || fail "Return did not close About"

key "$meter" Return
about=$(window '^Copyright$')
found=$?
running || fail "the second Return ended the program"
[ "$found" -eq 0 ] || fail "the second Return did not open About again"

key "$about" Escape
gone '^Copyright$' || fail "Escape did not close About"
key "$meter" alt+x

wait "$app_pid"
rc=$?
app_pid=""
[ "$rc" -eq 0 ] || fail "exit code $rc"
printf '0\r\n0\r\n0\r\n0\r\n1\r\n' | cmp -s - ZELVANO.INI ||
    fail "settings file: $(cat -A ZELVANO.INI)"

echo "PASS: Return after About opened About again"
