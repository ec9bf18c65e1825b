#!/usr/bin/env bash
# Builds both programs and plays the demo scenario headless in a fresh data folder: the story of one
# purchase in the park. Extra arguments go to xmaspark-headless.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target xmaspark-headless xmaspark
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# Bare numbers are the park's trigger spot logging its distance every frame.
build/release/app/xmaspark-headless --scenario scenarios/purchase.scenario --data "$data" \
  --hide '^-?[0-9.]+(e[-+]?[0-9]+)?$' "$@"
