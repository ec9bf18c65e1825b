#!/usr/bin/env bash
# Builds and runs every test: the whole suite in the default build and under the address and
# undefined-behaviour sanitizers, the threaded tests under the thread sanitizer (that build makes
# only them), the release build (-O3, built only), the whole tree built with clang (warnings as
# errors, nothing run), the game without AppLovin, a short bounded run of each fuzzer (scene
# files, scenarios, network profiles, ad reports), and the web page in a browser. First checks
# that every C++ file is clang-formatted and that no file includes, or names in a string, a layer
# above its own.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/setup_iab.sh >/dev/null  # IAB's decoders, for the consent tests
jobs=$(nproc)
./scripts/check_format.sh
./scripts/check_includes.sh
./scripts/check_names.sh

for preset in default asan tsan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
done

# clang warns where GCC does not (unused lambda captures, a missing `template`): the whole tree
# builds with it too, unoptimised since nothing runs.
echo "== clang"
cmake --preset clang >/dev/null
cmake --build --preset clang -j"$jobs"

# The release build (-O3), what ./scripts/run.sh plays and the benchmarks measure: GCC warns
# there where -O2 does not.
echo "== release"
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"

# The game built without AppLovin (XP_WITH_APPLOVIN off, the app alone): its scenes still load,
# leaving AppLovin's components out with one note line per scene, and a demo plays through.
echo "== without AppLovin"
cmake --preset no-applovin >/dev/null
cmake --build --preset no-applovin -j"$jobs"
data=$(mktemp -d)
played=$(build/no-applovin/app/xmaspark-headless --scenario scenarios/reward_to_ride.scenario \
         --data "$data")
rm -rf "$data"
grep -q "launch.json: left out AppLovinAddBannerCall, AppLovinAddInstertialCall (this build has no AppLovin)" <<<"$played"
# Its consent form names AppLovin nowhere, and the answer stored gives and discloses no AppLovin
# id (1): the TC string decoded by IAB's code (which takes no placeholder CMP id), and the
# vendor bits.
data=$(mktemp -d)
cp -r scenes "$data"/scenes
sed -i 's/"cmpId": 0/"cmpId": 300/' "$data"/scenes/launch.json
build/no-applovin/app/xmaspark-headless --scenario tests/e2e/no_applovin/consent.scenario \
  --data "$data" --scenes "$data"/scenes >/dev/null
tc=$(build/no-applovin/app/xmaspark-headless store get IABTCF_TCString --data "$data")
vendors=$(build/no-applovin/app/xmaspark-headless store get IABTCF_VendorConsents --data "$data")
rm -rf "$data"
decoded=$(NODE_PATH=build/deps/iab/node_modules node tests/e2e/iab_decode.cjs tc "$tc")
grep -q '"vendorConsents":\[42,755\],.*"vendorsDisclosed":\[42,755\]' <<<"$decoded"
[ "${vendors:0:1}" = 0 ]

# The fuzzers run one after another, each for a fixed time on one core, beside the web stage;
# their output is shown when one fails.
fuzzing=""
if [ -d tests/fuzz ]; then
  echo "== fuzz (runs beside the web stage)"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j"$jobs"
  fuzz_log=$(mktemp)
  (
    for fuzzer in build/fuzz/tests/fuzz/*_fuzz; do
      corpus="tests/fuzz/corpus/$(basename "$fuzzer" _fuzz)"
      work=$(mktemp -d)
      "$fuzzer" -max_total_time=30 -rss_limit_mb=2048 -timeout=5 "$work" "$corpus"
      rm -rf "$work"
    done
  ) >"$fuzz_log" 2>&1 &
  fuzzing=$!
  trap 'kill "$fuzzing" 2>/dev/null || true; rm -f "$fuzz_log"' EXIT
fi
echo "== web"
./scripts/web.sh
/usr/bin/python3 tests/web/browser_test.py build/web build/default/app/xmaspark-headless
if [ -n "$fuzzing" ]; then
  echo "== fuzz results"
  if ! wait "$fuzzing"; then
    cat "$fuzz_log"
    echo "== the fuzzer failed"
    exit 1
  fi
  grep -E "^Done [0-9]+ runs" "$fuzz_log"
fi
echo "== all tests passed"
