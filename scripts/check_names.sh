#!/usr/bin/env bash
# Fails when a file names, in a string, a component type or an operation that only a layer above
# its own registers: the layer would then reach up by name, past what its includes show. Layers,
# lowest first: engine (with its backends) < sdk/sim < the SDK stand-ins < ads < game < app.
# A type registers with `r.add<T>("Name")` in its layer's registration list, an operation with
# `t.op("Name", ...)` in its type's describe. Tests and benchmarks may name everything.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/layers.sh

git ls-files -z '*.h' '*.cpp' | xargs -0 grep -Hn '"' | awk "$layers_awk"'
  {
    match($0, /^[^:]*:[0-9]+:/)
    where = substr($0, 1, RLENGTH - 1); file = where; sub(/:[0-9]+$/, "", file)
    $0 = substr($0, RLENGTH + 1)
    l = layer(file)
    if (l == "") next
    if (l == "backend") l = 0  # here a backend is of the engine
    n++; files[n] = where; layers[n] = l; texts[n] = $0
    # The lowest layer that registers each name.
    s = $0
    while (match(s, /(r\.add<[A-Za-z0-9_:]+>|\.op)\("[A-Za-z0-9_]+"/)) {
      name = substr(s, RSTART, RLENGTH); s = substr(s, RSTART + RLENGTH)
      kind = name ~ /^r\.add/ ? "component" : "operation"
      sub(/^[^"]*"/, "", name); sub(/"$/, "", name)
      if (!(name in lowest) || l < lowest[name]) { lowest[name] = l; kinds[name] = kind }
    }
  }
  END {
    # An operation named like a plain word that lower layers use as their own: the ad outcome
    # "fail" of the simulator.
    delete lowest["fail"]
    for (i = 1; i <= n; i++) {
      s = texts[i]
      while (match(s, /"[A-Za-z0-9_]+"/)) {
        name = substr(s, RSTART + 1, RLENGTH - 2); s = substr(s, RSTART + RLENGTH)
        if ((name in lowest) && lowest[name] > layers[i]) {
          printf "names: %s names the %s \"%s\" of a layer above its own\n", files[i], kinds[name], name
          status = 1
        }
      }
    }
    if (status) exit 1
    print "names: no layer names a component or operation of a layer above it"
  }'
