#!/usr/bin/env bash
# A held window activated by a real window manager (openbox) under its own Xvfb: with Setup open
# and one of its check boxes toggled, the meter window is activated as a title-bar click or
# Alt+Tab would activate it. The activation must go on to Setup at once, so that Escape reaches
# Setup and cancels it: nothing is stored, and the settings file written at the end holds what
# it held before.
# Usage: held_window_e2e.sh PATH/TO/zelvano
set -uo pipefail

zelvano=$(realpath "$1")
# shellcheck source=desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
need_tools Xvfb xdotool xprop xev openbox setsid
start_work_dir zelvano-held
fail_logs=(focus.log program.out openbox.log xvfb.log)
fail_details() {
    [ -n "${DISPLAY:-}" ] && echo "--- active window: $(xdotool getactivewindow 2>&1)"
}
start_display
start_window_manager

enter_run_dir
settings='5\r\n0\r\n1\r\n0\r\n1\r\n'
printf %b "$settings" >ZELVANO.INI

start_program timeout 60 "$zelvano"

active() {
    for _ in $(seq 100); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Keys go where the window manager has put the focus, as the keyboard's do.
key() { timeout 10 xdotool key --clearmodifiers "$1" || fail "could not press $1"; }

meter=$(wait_for_window '^Zelvano for OS/2$') || fail "meter window did not appear"
timeout 10 xdotool windowactivate --sync "$meter" || fail "could not activate the meter window"

key alt+s
setup=$(wait_for_window '^Setup$') || fail "Alt+S opened no Setup"
active "$setup" || fail "Setup did not become the active window"
key space # the focus is on the first check box

# The meter window's focus changes from here on. xev is listening once it reports a property
# set as a probe.
xev -id "$meter" -event focus -event property >"$work/focus.log" 2>&1 &
track_helper $!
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
wait_window_gone '^Setup$' || fail "Escape did not reach Setup"

active "$meter" || fail "the meter window did not become active again after Setup"
key alt+x

wait_for_exit
printf %b "$settings" | cmp -s - ZELVANO.INI || fail "settings file: $(cat -A ZELVANO.INI)"

echo "PASS: the activation of the held meter window went on to Setup"
