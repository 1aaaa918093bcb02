#!/usr/bin/env bash
# The replay's costs on this machine: the 70-frame export to the GIF (target
# under 5 s) and one capture of a battle frame (under 0.5 ms).
# Usage: bench/replay_export.sh   (after ./test or ./run built it)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BENCH="$ROOT/build/bench/replay_bench"
[ -x "$BENCH" ] || { echo "build first: $BENCH is missing"; exit 1; }
run() { "$BENCH" --benchmark_counters_tabular=true "$@"; }
if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s '-screen 0 1280x720x24' "$BENCH" --benchmark_counters_tabular=true
else
    run
fi
