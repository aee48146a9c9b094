#!/usr/bin/env bash
# The keyboard focus after a dialog, in the real program under its own Xvfb: About is opened by
# its mnemonic and closed by Return; one more Return then opens About again (the button that
# opened it has the focus back) and must not reach another button, Exit least of all. Then About
# is closed by Escape and the program ended by its Exit mnemonic.
# Usage: dialog_focus_e2e.sh PATH/TO/zelvano
set -uo pipefail

zelvano=$(realpath "$1")
# shellcheck source=desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
need_tools Xvfb xdotool setsid
start_work_dir zelvano-focus
start_display

enter_run_dir
printf '0\r\n0\r\n0\r\n0\r\n1\r\n' >ZELVANO.INI

start_program timeout 60 "$zelvano"

meter=$(wait_for_window '^Zelvano for OS/2$') || fail "meter window did not appear"

press "$meter" alt+a
about=$(wait_for_window '^Copyright$') || fail "Alt+A opened no About"
press "$about" Return
wait_window_gone '^Copyright$' || fail "Return did not close About"

press "$meter" Return
about=$(wait_for_window '^Copyright$')
found=$?
running || fail "the second Return ended the program"
[ "$found" -eq 0 ] || fail "the second Return did not open About again"

press "$about" Escape
wait_window_gone '^Copyright$' || fail "Escape did not close About"
press "$meter" alt+x

wait_for_exit
printf '0\r\n0\r\n0\r\n0\r\n1\r\n' | cmp -s - ZELVANO.INI ||
    fail "settings file: $(cat -A ZELVANO.INI)"

echo "PASS: Return after About opened About again"
