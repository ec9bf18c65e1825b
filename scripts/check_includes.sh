#!/usr/bin/env bash
# Fails when a file includes a layer above its own. Layers, lowest first:
#   engine (without its backends) < sdk/sim < the SDK stand-ins < ads < game < app
# A backend (engine/backend/<name>) includes only the engine and other backends, and only the
# app includes backends. The ad kit sees the SDK stand-ins, never the simulator behind them; the
# game reaches the ad kit through the guarded ad calls only, and no SDK.
# scenes/SceneIndex.h has no includes and may be included anywhere; tests and benchmarks may
# include everything.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/layers.sh

git ls-files -z '*.h' '*.cpp' |
  xargs -0 grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
  awk -F: "$layers_awk"'
    {
      file = $1; line = $2
      included = $0; sub(/^[^"]*"/, "", included); sub(/".*$/, "", included)
      from = layer(file); to = layer(included)
      if (from == "" || to == "") next
      bad = ""
      if (to == "backend") { if (from != "backend" && from != 5) bad = "a backend" }
      else if (from == "backend") { if (to != 0) bad = "a layer above the engine" }
      else if (to + 0 > from + 0) bad = "a layer above its own"
      else if (from == 4 && to == 3 && included != "ads/mediation/GuardedAdCall.h")
        bad = "the ad kit other than its guarded ad calls"
      else if (from == 4 && (to == 1 || to == 2)) bad = "an SDK"
      else if (from == 3 && to == 1) bad = "the simulator behind the stand-ins"
      if (bad != "") { printf "includes: %s:%s includes %s: \"%s\"\n", file, line, bad, included; status = 1 }
    }
    END {
      if (status) exit 1
      print "includes: every layer includes only layers below it"
    }'
