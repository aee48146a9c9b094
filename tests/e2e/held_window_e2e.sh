#!/usr/bin/env bash
# A held window activated by a real window manager (openbox) under its own Xvfb: with Setup open
# and one of its check boxes toggled, the meter window is activated as a title-bar click or
# Alt+Tab would activate it. The activation must go on to Setup at once, so that Escape reaches
# Setup and cancels it: nothing is stored, and the settings file written at the end holds what
# it held before.
# Usage: held_window_e2e.sh PATH/TO/zelvano
set -uo pipefail

zelvano=$(realpath "$1")
for tool in Xvfb xdotool xprop xev openbox setsid; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zelvano-held-XXXXXX")
xvfb_pid=""
wm_pid=""
xev_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill -TERM -- "-$app_pid" 2>/dev/null
    [ -n "$xev_pid" ] && kill -TERM "$xev_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill -TERM "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -n "${DISPLAY:-}" ] && echo "--- active window: $(xdotool getactivewindow 2>&1)"
    for f in "$work"/focus.log "$work"/program.out "$work"/openbox.log "$work"/xvfb.log; do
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

# openbox runs its startup command once it manages the display; a window mapped earlier than
# that may be left unmanaged, never shown.
openbox --sm-disable --startup "touch $work/openbox.ready" >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
    [ -e "$work/openbox.ready" ] && break
    kill -0 "$wm_pid" 2>/dev/null || fail "openbox did not start"
    sleep 0.1
done
[ -e "$work/openbox.ready" ] || fail "openbox did not take over the display"

mkdir "$work/run"
cd "$work/run" || fail "no run directory"
settings='5\r\n0\r\n1\r\n0\r\n1\r\n'
printf %b "$settings" >ZELVANO.INI

setsid timeout 60 "$zelvano" >"$work/program.out" 2>&1 &
app_pid=$!

running() { kill -0 "$app_pid" 2>/dev/null; }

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

active() {
    for _ in $(seq 100); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Keys go where the window manager has put the focus, as the keyboard's do.
key() { timeout 10 xdotool key --clearmodifiers "$1" || fail "could not press $1"; }

meter=$(window '^Zelvano for OS/2$') || fail "meter window did not appear"
timeout 10 xdotool windowactivate --sync "$meter" || fail "could not activate the meter window"

key alt+s
setup=$(window '^Setup$') || fail "Alt+S opened no Setup"
active "$setup" || fail "Setup did not become the active window"
key space # the focus is on the first check box

# The meter window's focus changes from here on. xev is listening once it reports a property
# set as a probe.
xev -id "$meter" -event focus -event property >"$work/focus.log" 2>&1 &
xev_pid=$!
for _ in $(seq 50); do
    xprop -id "$meter" -f ZELVANO_E2E_PROBE 8s -set ZELVANO_E2E_PROBE ready 2>/dev/null
    grep -q PropertyNotify "$work/focus.log" && break
    sleep 0.1
done
grep -q PropertyNotify "$work/focus.log" || fail "xev did not start listening"

# As a title-bar click would. Not --sync: that waits for the meter window to stay active.
timeout 10 xdotool windowactivate "$meter" || fail "could not activate the meter window"
# The window manager gave the meter window the focus, and the program took it away again.
# Grabs move the focus for a moment too (mode NotifyGrab); only real changes count.
changes() {
    awk '/^Focus(In|Out) event/ { kind = $1 } /mode NotifyNormal/ && kind { print kind; kind = "" }' \
        "$work/focus.log" | tr '\n' ' '
}
focused() { [[ "$(changes)" == *FocusIn* ]]; }
handed() { [[ "$(changes)" == *FocusIn*FocusOut* ]]; }
for _ in $(seq 100); do
    handed && break
    sleep 0.1
done
focused || fail "the window manager never gave the meter window the focus"
handed || fail "the activation stayed with the held meter window"
active "$setup" || fail "the activation did not go on to Setup"

key Escape
gone=""
for _ in $(seq 100); do
    [ -z "$(xdotool search --onlyvisible --name '^Setup$' 2>/dev/null)" ] && { gone=1; break; }
    sleep 0.1
done
[ -n "$gone" ] || fail "Escape did not reach Setup"

active "$meter" || fail "the meter window did not become active again after Setup"
key alt+x

wait "$app_pid"
rc=$?
app_pid=""
[ "$rc" -eq 0 ] || fail "exit code $rc"
printf %b "$settings" | cmp -s - ZELVANO.INI || fail "settings file: $(cat -A ZELVANO.INI)"

echo "PASS: the activation of the held meter window went on to Setup"
