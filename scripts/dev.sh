#!/usr/bin/env bash
# The quick loop while developing: checks the format, the includes and the names, builds the default preset
# and runs the tests whose names match FILTER (a ctest pattern: `scripts/dev.sh EngineInput`,
# `scripts/dev.sh 'Store|Registry'`, `scripts/dev.sh GameRun`); a FILTER that matches no test is an
# error. Without FILTER it runs every test of the default build. Any further arguments go to ctest (`scripts/dev.sh Store -V`).
# JOBS sets the parallel jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
./scripts/check_format.sh
./scripts/check_includes.sh
./scripts/check_names.sh
[ -f build/default/build.ninja ] || cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs"
filter=()
if [ $# -gt 0 ]; then
  filter=(-R "$1")
  shift
fi
ctest --preset default -j"$jobs" --no-tests=error "${filter[@]}" "$@"
