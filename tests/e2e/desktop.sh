# shellcheck shell=bash
# The desktop the end-to-end scripts run the program on: a private Xvfb, a window manager where
# wanted, the program in a process group of its own, and everything ended and removed at exit.
# Sourced by a script that has set -uo pipefail.
#
#   need_tools TOOL...         exits 77 with a SKIP line when one is missing
#   start_work_dir NAME        $work, a temporary directory removed at exit with all started here
#   start_display              a private Xvfb, DISPLAY set to it
#   start_window_manager       openbox, once it manages the display
#   enter_run_dir              the program's working directory, $work/run
#   start_program COMMAND...   setsid COMMAND in the background, output to $program_out
#                              ($work/program.out unless set)
#   wait_for_exit              fails unless the program ends with 0
#   fail MESSAGE               prints FAIL, the fail_details hook if defined and the logs; exits 1
#
# fail shows the files in $work named by fail_logs, whole or, with fail_tail set, their last lines.

fail_logs=(program.out xvfb.log)
fail_tail=""
work=""
program_out=""
app_pid=""
helper_pids=() # ended after the program, the last started first

need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
    done
}

desktop_cleanup() {
    [ -n "$app_pid" ] && kill -TERM -- "-$app_pid" 2>/dev/null
    local i
    for ((i = ${#helper_pids[@]} - 1; i >= 0; i--)); do
        kill -TERM "${helper_pids[i]}" 2>/dev/null
    done
    wait 2>/dev/null
    [ -n "$work" ] && rm -rf "$work"
}

start_work_dir() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/$1-XXXXXX")
    trap desktop_cleanup EXIT
}

# A helper process that cleanup ends.
track_helper() { helper_pids+=("$1"); }

fail() {
    echo "FAIL: $*"
    declare -F fail_details >/dev/null && fail_details
    local f
    for f in "${fail_logs[@]}"; do
        f=$work/$f
        [ -s "$f" ] || continue
        echo "--- $(basename "$f")"
        if [ -n "$fail_tail" ]; then tail -n "$fail_tail" "$f"; else cat "$f"; fi
    done
    exit 1
}

# Waits up to 10 s until [ TEST FILE ] holds, failing with DIED when PID ends first.
await_file() { # TEST FILE PID DIED
    for _ in $(seq 100); do
        test "$1" "$2" && return 0
        kill -0 "$3" 2>/dev/null || fail "$4"
        sleep 0.1
    done
    return 1
}

start_display() {
    # Xvfb picks a free display itself and reports it once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    track_helper $!
    await_file -s "$work/display" $! "Xvfb did not start" || fail "Xvfb reported no display"
    export DISPLAY=":$(head -n1 "$work/display")"
    # A platform chosen for the widget tests would keep the window off this server.
    unset QT_QPA_PLATFORM
}

start_window_manager() {
    # openbox runs its startup command once it manages the display; a window mapped earlier than
    # that may be left unmanaged, never shown.
    openbox --sm-disable --startup "touch $work/openbox.ready" >"$work/openbox.log" 2>&1 &
    track_helper $!
    await_file -e "$work/openbox.ready" $! "openbox did not start" ||
        fail "openbox did not take over the display"
}

enter_run_dir() {
    mkdir "$work/run" && cd "$work/run" || fail "no run directory"
}

# Own process group, so that cleanup reaches the program under timeout and faketime too.
start_program() {
    setsid "$@" >"${program_out:-$work/program.out}" 2>&1 &
    app_pid=$!
}

running() { kill -0 "$app_pid" 2>/dev/null; }

wait_for_exit() {
    local rc
    wait "$app_pid"
    rc=$?
    app_pid=""
    [ "$rc" -eq 0 ] || fail "exit code $rc"
}

# Prints the id of the visible window with that title once there is one; fails (returns 1) when
# the program ends first or SECONDS pass.
wait_for_window() { # TITLE [SECONDS, 30]
    local id
    for _ in $(seq $((${2:-30} * 10))); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        running || return 1
        sleep 0.1
    done
    return 1
}

# Returns 0 once no visible window has that title, 1 when SECONDS pass first.
wait_window_gone() { # TITLE [SECONDS, 10]
    for _ in $(seq $((${2:-10} * 20))); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    return 1
}

# Without a window manager the focus is given to the window before every key. Each xdotool call
# may take key_timeout seconds.
key_timeout=10
press() { # WINDOW KEY
    timeout "$key_timeout" xdotool windowfocus --sync "$1" &&
        timeout "$key_timeout" xdotool key --clearmodifiers "$2" || fail "could not press $2"
}
