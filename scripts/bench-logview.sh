#!/usr/bin/env bash
# Times opening the View Logfile dialog (construction and first paint) on call logs of up to
# 1,000,000 lines, offscreen, and checks the largest against its budget of 2 seconds.
# Usage: scripts/bench-logview.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
budget_ms=2000

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVANO_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target bench_meter_logview >/dev/null

out=$(mktemp)
trap 'rm -f "$out"' EXIT
QT_QPA_PLATFORM=offscreen "$build/bench/bench_meter_logview" \
    --benchmark_format=console --benchmark_out="$out" --benchmark_out_format=csv
# The mean of the 1,000,000-line open, in milliseconds.
ms=$(awk -F, '/openAndPaint\/1000000/ { printf "%.0f", $3 }' "$out")
echo "1,000,000-line log: ${ms} ms to open and paint (budget ${budget_ms} ms)"
[ "$ms" -le "$budget_ms" ]
