#!/usr/bin/env bash
# Fails when a file includes a layer above its own. Layers, lowest first:
#   engine (without its backends) < sdk/sim < the SDK stand-ins < ads < game < app
# A backend (engine/backend/<name>) includes only the engine and other backends, and only the
# app includes backends. The ad kit sees the SDK stand-ins, never the simulator behind them; the
# game reaches the ad kit through the guarded ad calls only, and no SDK.
# Every include is first resolved to the file of the tree (tracked, or new) it names, however it
# is spelled: quoted, against the including file's folder and then the tree's root; angled,
# against the root (the one include folder), else it is a system header. A quoted include that
# names no such file fails too. scenes/SceneIndex.h has no includes and may be included anywhere; tests and
# benchmarks may include everything. Inside the engine a folder includes only those below it in
# the engine's order (scripts/layers.sh), but for the includes scripts/engine_up_includes.txt
# lists, each still to be turned round; a listed one that is gone fails too, so the list only
# shrinks.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/layers.sh

debts=scripts/engine_up_includes.txt
{
  git ls-files --cached --others --exclude-standard | sed 's/^/tracked:/'  # new files too
  if [ -f "$debts" ]; then sed -e '/^#/d' -e 's/^/listed:/' "$debts"; fi
  git ls-files -z '*.h' '*.cpp' | xargs -0 grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]'
} | awk "$layers_awk"'
    function normal(path,   parts, n, i, out, k) {  # "a/./b/../c" -> "a/c"; "" above the root
      n = split(path, parts, "/"); k = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") { if (k == 0) return ""; k--; continue }
        out[++k] = parts[i]
      }
      path = ""
      for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
      return path
    }
    /^tracked:/ { tracked[substr($0, 9)] = 1; next }
    /^listed:/ { if (NF > 1 && !((substr($1, 8) " " $2) in listed)) { listed[substr($1, 8) " " $2] = 1; debts++ }; next }
    {
      match($0, /^[^:]*:[0-9]+:/)
      where = substr($0, 1, RLENGTH - 1); file = where; sub(/:[0-9]+$/, "", file)
      text = substr($0, RLENGTH + 1)
      quoted = text ~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*"/
      written = text; sub(/^[^"<]*["<]/, "", written); sub(/[">].*$/, "", written)
      folder = file; if (!sub(/\/[^\/]*$/, "", folder)) folder = ""
      included = ""
      if (quoted && folder != "" && normal(folder "/" written) in tracked) included = normal(folder "/" written)
      else if (normal(written) in tracked) included = normal(written)
      if (included == "") {
        if (quoted) { printf "includes: %s includes \"%s\", no file of the tree\n", where, written; status = 1 }
        next
      }
      from = layer(file); to = layer(included)
      if (from == "" || to == "") next
      inner = engine_rank(file); outer = engine_rank(included)
      if (inner == "?") {
        printf "includes: %s is in an engine folder of no place in the order (scripts/layers.sh)\n", where
        status = 1
      } else if (outer == "?") {
        printf "includes: %s includes \"%s\" (%s), of an engine folder of no place in the order (scripts/layers.sh)\n", where, written, included
        status = 1
      } else if (inner != "" && outer != "" && outer + 0 > inner + 0) {
        if ((file " " included) in listed) seen[file " " included] = 1
        else { printf "includes: %s includes an engine folder above its own: \"%s\" (%s)\n", where, written, included; status = 1 }
      }
      bad = ""
      if (to == "backend") { if (from != "backend" && from != 5) bad = "a backend" }
      else if (from == "backend") { if (to != 0) bad = "a layer above the engine" }
      else if (to + 0 > from + 0) bad = "a layer above its own"
      else if (from == 4 && to == 3 && included != "ads/mediation/GuardedAdCall.h")
        bad = "the ad kit other than its guarded ad calls"
      else if (from == 4 && (to == 1 || to == 2)) bad = "an SDK"
      else if (from == 3 && to == 1) bad = "the simulator behind the stand-ins"
      if (bad != "") { printf "includes: %s includes %s: \"%s\" (%s)\n", where, bad, written, included; status = 1 }
    }
    END {
      for (pair in listed)
        if (!(pair in seen)) {
          printf "includes: scripts/engine_up_includes.txt lists %s, no longer an include above its own: take it off\n", pair
          status = 1
        }
      if (status) exit 1
      print "includes: every layer includes only layers below it, every engine folder only those below it (" debts + 0 " listed still to turn round)"
    }'
