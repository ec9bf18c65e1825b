#!/usr/bin/env bash
# The park frame's GL time, side by side: plays bench/park_window.scenario (3.5 s of menu, 20 s
# in the park) in a 1280 x 720 window on a virtual display with Mesa's software renderer, with
# each window build given, in turns (RUNS rounds, default 2), and prints each run's
# --frame-stats line. LP_NUM_THREADS=1 measures the rasteriser's work on one core, which a
# loaded machine disturbs less.
#   bench/gl_frame.sh OLD_XMASPARK NEW_XMASPARK [EXTRA ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
old=$1 new=$2
shift 2
data=$(mktemp -d)
source scripts/art/display.sh
start_display "$data"
for _ in $(seq "${RUNS:-2}"); do
  for build in "$old" "$new"; do
    rm -rf "${data:?}"/*
    printf '%s: ' "$build"
    LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe SDL_VIDEODRIVER=x11 \
      "$build" --data "$data" --frame-stats --muted --scenario bench/park_window.scenario "$@" \
      2>&1 >/dev/null | grep '^frames'
  done
done
