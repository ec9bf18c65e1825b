#!/usr/bin/env bash
# The frame budget: plays the Santa ride's scenario (launch, menu, park, ride) in a 1280 x 720
# window on a virtual display with Mesa's software renderer, every frame drawn, and prints the
# frames shown, the time GL took to draw one and the draw calls a frame.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build/default/build.ninja ] || cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target xmaspark >/dev/null
data=$(mktemp -d)
source scripts/art/display.sh
start_display "$data"
LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe SDL_VIDEODRIVER=x11 \
  ./build/default/app/xmaspark --data "$data" --frame-stats --muted \
  --scenario tests/app/desktop/game/santa.scenario 2>&1 >/dev/null | grep '^frames'
