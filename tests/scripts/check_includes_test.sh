#!/usr/bin/env bash
# scripts/check_includes.sh on a small tree of its own: an include that reaches a layer above is
# caught however it is spelled (from the root, relative, angled, through ".."), one that names no
# file fails, and the allowed ones pass. Inside the engine: an include up the folders' order fails
# unless listed, a listed one that is gone fails, and a folder of no place in the order fails.
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree"
git init -q
mkdir -p scripts engine/core engine/gui engine/physics sdk/sim ads/mediation game/play app
cp "$source/scripts/check_includes.sh" "$source/scripts/layers.sh" scripts/
touch engine/core/Engine.h engine/physics/Body.h sdk/sim/Simulator.h ads/mediation/GuardedAdCall.h \
  app/Play.h
cat >game/play/Ride.cpp <<'CPP'
#include <vector>
#include "engine/core/Engine.h"
#include "../../engine/core/Engine.h"
#include "ads/mediation/GuardedAdCall.h"
CPP
echo '#include "engine/core/Engine.h"' >engine/gui/Gui.h
echo '#include "engine/gui/Gui.h"' >engine/core/Engine.cpp
printf '# still to turn round\nengine/core/Engine.cpp engine/gui/Gui.h\n' >scripts/engine_up_includes.txt
git add -A
out=$(./scripts/check_includes.sh) || { echo "a clean tree failed: $out"; exit 1; }

cat >>game/play/Ride.cpp <<'CPP'
#include "sdk/sim/Simulator.h"
#include "../../sdk/sim/Simulator.h"
#include <sdk/sim/Simulator.h>
  #  include "engine/../app/Play.h"
#include "Missing.h"
CPP
echo '#include "../physics/Body.h"' >engine/core/Object.cpp
mkdir -p engine/extra && echo '#include "engine/core/Engine.h"' >engine/extra/Thing.h
echo 'engine/core/Engine.h engine/gui/Gui.h' >>scripts/engine_up_includes.txt
git add -A
if out=$(./scripts/check_includes.sh); then echo "a tree with bad includes passed"; exit 1; fi
expected='includes: engine/core/Object.cpp:1 includes an engine folder above its own: "../physics/Body.h" (engine/physics/Body.h)
includes: engine/extra/Thing.h:1 is in an engine folder of no place in the order (scripts/layers.sh)
includes: game/play/Ride.cpp:5 includes an SDK: "sdk/sim/Simulator.h" (sdk/sim/Simulator.h)
includes: game/play/Ride.cpp:6 includes an SDK: "../../sdk/sim/Simulator.h" (sdk/sim/Simulator.h)
includes: game/play/Ride.cpp:7 includes an SDK: "sdk/sim/Simulator.h" (sdk/sim/Simulator.h)
includes: game/play/Ride.cpp:8 includes a layer above its own: "engine/../app/Play.h" (app/Play.h)
includes: game/play/Ride.cpp:9 includes "Missing.h", no file of the tree
includes: scripts/engine_up_includes.txt lists engine/core/Engine.h engine/gui/Gui.h, no longer an include above its own: take it off'
[ "$out" = "$expected" ] || { printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$out"; exit 1; }
echo "check_includes: every spelling caught"
