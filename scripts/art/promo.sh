#!/usr/bin/env bash
# Draws the menu's cross-promotion pictures (scenes/promo_*.png) from the park's own models, in
# the window on a virtual display: run it after the models change, and review the pictures.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build/default/build.ninja ] || cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target xmaspark >/dev/null
work=$(mktemp -d)
source scripts/art/display.sh
start_display "$work"
python3 scripts/art/promo.py "$work"
for name in snowman reindeer star; do
  SDL_VIDEODRIVER=x11 ./build/default/app/xmaspark --muted \
    --data "$work/data_$name" --scenes "$work/$name" --size 160x160 \
    --screenshot "scenes/promo_$name.png" --after 0.5 >/dev/null 2>&1
done
git status --short scenes/promo_*.png
