# The layers that scripts/check_includes.sh and scripts/check_names.sh check, lowest first:
# engine (its backends apart) < sdk/sim < the SDK stand-ins < ads < game < app. Sourced, it sets
# layers_awk to an awk function, layer(path): a file's layer number, "backend" for the engine's
# backends, or "" for a file of no layer (scenes/SceneIndex.h, which has no includes and may be
# included anywhere; tests and benchmarks, which may use everything). Inside the engine, without
# its backends, engine_rank(path) orders its folders, lowest first; the files at its root (the
# registration list) are above them all, "?" is a folder the order lacks, "" a file elsewhere.
engine_order="core time platform store scene_io physics media gui device"
layers_awk='
  function engine_rank(path,   names, n, i, folder) {
    if (path !~ /^engine\// || path ~ /^engine\/backend\//) return ""
    folder = path; sub(/^engine\//, "", folder)
    if (folder !~ /\//) return 99
    sub(/\/.*$/, "", folder)
    n = split("'"$engine_order"'", names, " ")
    for (i = 1; i <= n; i++) if (names[i] == folder) return i
    return "?"
  }
  function layer(path) {
    if (path == "scenes/SceneIndex.h") return ""
    if (path ~ /^engine\/backend\//) return "backend"
    if (path ~ /^engine\//) return 0
    if (path ~ /^sdk\/sim\//) return 1
    if (path ~ /^sdk\//) return 2
    if (path ~ /^ads\//) return 3
    if (path ~ /^game\//) return 4
    if (path ~ /^app\//) return 5
    return ""
  }'
