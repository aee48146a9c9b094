#!/usr/bin/env bash
# Shows that a 1000 ms window timer does not drift: runs it for SECONDS of real time (an hour by
# default) and prints how many WM_TIMER events arrived; 3600 +- 1 in an hour is the goal.
#
#   scripts/timer-drift.sh [SECONDS] [BUSY_MS]
#
# BUSY_MS keeps the thread busy that long in the fifth event's handler. Of the expiries that fall
# in that time one is delivered as soon as the thread is free and the rest are dropped, not made
# up in a burst; the later ones keep their phase. So the count comes out short by
# BUSY_MS / 1000 - 1 (whole seconds, rounded down), and the latest phase stays a few ms.
# Needs no display (offscreen) and a build in $BUILD (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3600}
busy=${2:-0}
build=${BUILD:-build}
program="$build/tests/platform/timer_drift"
if [ ! -x "$program" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target timer_drift >/dev/null
fi
QT_QPA_PLATFORM=offscreen "$program" "$seconds" "$busy" 2>/dev/null
