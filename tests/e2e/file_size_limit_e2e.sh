#!/usr/bin/env bash
# The real program under a file size limit, SIGXFSZ at its default as a user's ulimit -f leaves
# it: Start, Stop and Exit, with the call log on. Writes that pass the limit must fail as on a full
# disk: the program goes on, exits with 0, and both files stay byte for byte as they were. Two
# limits: 10 bytes cuts the settings short and leaves the log past the limit; 1024 bytes cuts
# the records short where they are written over the log's end-of-file mark.
# Usage: file_size_limit_e2e.sh PATH/TO/zelvano
set -uo pipefail

zelvano=$(realpath "$1")
# shellcheck source=desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
need_tools Xvfb xdotool setsid prlimit
start_work_dir zelvano-fsize
start_display
enter_run_dir

# 995 bytes: fourteen lines of 71, then the end-of-file mark.
old_log() {
    local i
    for i in $(seq 14); do printf 'old record %058d\r\n' "$i"; done
    printf '\x1a'
}

run_under_limit() { # LIMIT SETTINGS
    printf '%b' "$2" >ZELVANO.INI
    old_log >ZELVANO.LOG
    cp ZELVANO.INI "$work/settings.before"
    cp ZELVANO.LOG "$work/log.before"

    # Its output, a file too, would fall under the limit.
    program_out=/dev/null
    start_program timeout 60 env --default-signal=XFSZ prlimit --fsize="$1" "$zelvano"
    local wid
    wid=$(wait_for_window '^Zelvano for OS/2$') || {
        running || fail "limit $1: program ended before its window appeared"
        fail "limit $1: meter window did not appear"
    }
    press "$wid" alt+r
    sleep 1.5
    running || fail "limit $1: Start ended the program"
    press "$wid" alt+t
    sleep 0.5
    running || fail "limit $1: Stop ended the program"
    press "$wid" alt+x
    wait_for_exit

    cmp -s "$work/settings.before" ZELVANO.INI ||
        fail "limit $1: settings file: $(cat -A ZELVANO.INI)"
    cmp -s "$work/log.before" ZELVANO.LOG ||
        fail "limit $1: call log ends: $(tail -c 120 ZELVANO.LOG | cat -A)"
}

# Read as 42, written back as 15 bytes: cut short after 10.
run_under_limit 10 '00000000042\r\n0\r\n0\r\n0\r\n1\r\n'
# Written whole, the same bytes again; each record cut short after 30 bytes.
run_under_limit 1024 '42\r\n0\r\n0\r\n0\r\n1\r\n'

echo "PASS: both files unchanged under limits of 10 and 1024 bytes"
