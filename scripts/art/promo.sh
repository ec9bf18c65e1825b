#!/usr/bin/env bash
# Draws the menu's cross-promotion pictures (scenes/promo_*.png) from the park's own models, in
# the window on a virtual display: run it after the models change, and review the pictures.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --build --preset default -j"$(nproc)" --target xmaspark >/dev/null
work=$(mktemp -d)
named=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
server=$!
trap 'kill $server; rm -rf "$work" "$named"' EXIT
for _ in $(seq 100); do [ -s "$named" ] && break; sleep 0.1; done
python3 scripts/art/promo.py "$work"
for name in snowman reindeer star; do
  DISPLAY=":$(cat "$named")" SDL_VIDEODRIVER=x11 ./build/default/app/xmaspark --muted \
    --data "$work/data_$name" --scenes "$work/$name" --size 160x160 \
    --screenshot "scenes/promo_$name.png" --after 0.5 >/dev/null 2>&1
done
git status --short scenes/promo_*.png
