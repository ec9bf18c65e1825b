#!/usr/bin/env bash
# Builds the release build, runs the benchmarks and the whole-process measures, and prints one
# table: each figure beside its target. Figures are medians; run it on a quiet machine.
#   bench/run.sh            everything (the ten-hour park stay takes about ten seconds, the
#                           four-hundred-hour one about a minute)
#   PRESET=default bench/run.sh    another build
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PRESET:-release}
./scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)" --target xp_bench xmaspark-headless >/dev/null
build=build/$preset
game=$build/app/xmaspark-headless
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- Google Benchmark: medians of five runs, in microseconds -----------------------------------
"$build/bench/xp_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv --benchmark_filter='Frame|Loop|Park|Ad|Reader' >"$work/bench.csv" 2>/dev/null
us() {  # the median of a benchmark, in microseconds
  awk -F, -v name="\"$1_median\"" '$1 == name {
    f = $3; if ($5 == "ns") f /= 1000; else if ($5 == "ms") f *= 1000; else if ($5 == "s") f *= 1e6
    printf "%.3f", f }' "$work/bench.csv"
}

# ---- whole process: wall time (median of 11 runs) and peak memory of headless runs -----------
hide='^-?[0-9.]+(e[-+]?[0-9]+)?$'  # the park's trigger spot logs bare distances every frame
fresh() { mktemp -d -p "$work"; }   # a data folder of its own
now() { echo "${EPOCHREALTIME//[.,]/}"; }  # microseconds, from the shell: no process to time
wall() {  # the microseconds of one headless run of a scenario in a data folder
  local start
  start=$(now)
  "$game" --scenario "$1" --data "$2" --hide "$hide" >/dev/null 2>&1
  echo $(($(now) - start))
}
peak() {  # the peak MiB of one such run (a run of its own: the measuring costs time)
  /usr/bin/time -f "%M" -o "$work/peak" "$game" --scenario "$1" --data "$2" --hide "$hide" \
    >/dev/null 2>&1
  awk '{ printf "%.1f", $1 / 1024 }' "$work/peak"
}
syncs() {  # the disk syncs of one such run, counted by strace ("-" without it)
  command -v strace >/dev/null || { echo "-"; return; }
  strace -f -c -e trace=fsync,fdatasync -o "$work/syncs" "$game" --scenario "$1" --data "$2" \
    --hide "$hide" >/dev/null 2>&1
  awk '$NF == "total" { print $4 } END { if (!NR) print 0 }' "$work/syncs"
}
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1000 }'; }
for _ in 1 2 3 4 5 6 7 8 9 10 11; do wall bench/start.scenario "$(fresh)"; done >"$work/start"
start_ms=$(median <"$work/start")
start_mib=$(peak bench/start.scenario "$(fresh)")
# A later start, with the settings already saved: it has nothing new to write at the end.
mkdir "$work/saved"
wall bench/start.scenario "$work/saved" >/dev/null
for _ in 1 2 3 4 5 6 7 8 9 10 11; do wall bench/start.scenario "$work/saved"; done >"$work/again"
again_ms=$(median <"$work/again")
again_mib=$(peak bench/start.scenario "$work/saved")
first_syncs=$(syncs bench/start.scenario "$(fresh)")  # one frame, then the first save
stay_s=$(wall bench/park_stay.scenario "$(fresh)" | awk '{ printf "%.1f", $1 / 1e6 }')
stay_mib=$(peak bench/park_stay.scenario "$(fresh)")
long_mib=$(peak bench/park_long_stay.scenario "$(fresh)")  # about a minute

# ---- the table ----------------------------------------------------------------------------
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
empty=$(us BM_EmptyFrame)
hookless=$(awk -v a="$(us BM_FrameWithoutHooks/10000)" -v e="$empty" 'BEGIN { printf "%+.3f", a - e }')
a100=$(us BM_ParkWithPatrollingAnimals/100)
a1000=$(us BM_ParkWithPatrollingAnimals/1000)
a3000=$(us BM_ParkWithPatrollingAnimals/3000)
row() { printf '| %-52s | %-34s | %-40s |\n' "$1" "$2" "$3"; }
row "measure" "figure" "target"
row "---" "---" "---"
# Before the hook lists kept their keys apart (4c25087), the same yardstick gave 1.48x, 1.22x and
# 1.25x; after, on the same loaded machine, 1.26x, 1.10x and 1.05x.
before=([100]=1.48 [1000]=1.22 [10000]=1.25)
for n in 100 1000 10000; do
  h=$(us BM_FrameWithHooks/$n)
  row "frame, $n components with a frame hook" "$h µs ($(ratio "$h" "$(us BM_VirtualLoop/$n)")x loop)" \
    "≤ 1.2x the virtual loop (was ${before[$n]}x)"
  row "virtual loop over the same $n (BM_VirtualLoop)" "$(us BM_VirtualLoop/$n) µs" "yardstick"
done
row "frame, 10 000 components without hooks" "$hookless µs over an empty frame" "≤ 0.1 µs"
row "empty frame" "$empty µs" "-"
row "frame, 10 000 components with a repeating call" "$(us BM_FrameWithTimers/10000) µs" "-"
row "park frame, headless" "$(us BM_ParkFrame/0) µs" "≤ 1.3 µs"
row "park frame after 10 hours in the park" "$(us BM_ParkFrame/10) µs" "not growing beyond new objects"
row "park, 100 / 1000 / 3000 patrolling animals" "$a100 / $a1000 / $a3000 µs" "3000: ≤ 1500 µs, linear"
ms() { awk -v u="$(us "$1")" 'BEGIN { printf "%.0f", u / 1000 }'; }
row "report / profile of 200 000 objects, read" \
  "$(ms BM_ReaderReport200k) / $(ms BM_ReaderProfile200k) ms" "≤ 1000 ms each (linear)"
row "ad network event to the game's reaction" "$(us BM_AdEventToReaction/manual_time) µs" "-"
# The window's GL time per park frame (bench/gl_frame.sh, 1280x720, llvmpipe), target at most
# half of the figure before the issue. With 4c25087's build, two rounds in turns, load average
# about 45: 46.3 and 45.7 ms before, 34.4 and 32.5 ms with the steered scale (0.73x; 3D at about
# 0.52 of the size); on one rasteriser thread 78.1 ms before, 48.8 ms after (0.62x).
# With the still batch, placed corners, per-corner light and culled back faces (against main of
# d24e7cb, in turns on the same machine, load average 12 to 23): 15.9 and 12.2 ms for main,
# 6.8 and 6.4 ms now (0.43x to 0.52x; now 3D at full size, main at 0.65 and 1); on one
# rasteriser thread 32.5 ms for main, 18.9 ms now (0.58x, both 3D at about 0.57), and with the
# scale held at 1 46.6 ms for main, 22.6 ms now (0.48x).
row "headless start to first frame (process)" "$start_ms ms, $start_mib MiB" "≤ 8 ms, ≤ 8 MiB"
row "the same, settings already saved (process)" "$again_ms ms, $again_mib MiB" "-"
row "disk syncs of a fresh install's first save (process)" "$first_syncs" "1"
row "10 hours in the park, headless (process)" "$stay_s s, $stay_mib MiB" "≤ 20 MiB"
row "peak memory, 10 / 400 hours in the park" "$stay_mib / $long_mib MiB" "within 1 MiB of each other"
