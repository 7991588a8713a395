#!/usr/bin/env bash
# How long the search takes against its floor, measured in turns.
#
#   scripts/search_bench.sh [--bicoloured] [--rounds N] [--bench PATH]
#     --bicoloured  the search of the bicoloured issue instead (below)
#     --rounds N    rounds of the floor and the figures in turn (default 9)
#     --bench PATH  the benchmark program to run (default BUILD/bench/skivora_bench;
#                   another build's program compares that build with the same floor)
#
# Every round runs, one after the other, BM_SearchFloor (every record of the
# 5 øre section read from the data file's image and decoded in place: the
# least a search over all printings does) and then each figure below; a
# figure's ratio is taken to the floor of its own round, so that a change of
# the machine's load between rounds does not enter the ratio. The script
# prints the median time of each and the median, least and largest ratio,
# and the load before and after (uptime).
#
#   BM_SearchWithoutCriteria          all 61 printings, every position listed
#   BM_SearchStripOfThreeWithTypes    all printings, a strip of three with types
#   BM_SearchBaselineLoadEveryPrinting  the loader through every printing alone
#
# With --bicoloured the floor is BM_DecodeFourOreAndFrameSettingsOnce (every
# record of the 4 øre section and of the frame settings decoded once) and
# the figures are
#
#   BM_BicolouredSearchStripOfThree          all 130 printings, every strip of three listed
#   BM_BicolouredSearchFrameAndOvalCriteria  the same strip with frame and oval criteria
#   BM_BicolouredLiveCount                   the live count of that form
#   BM_PassOverEveryFourOrePrinting          the loader through every printing alone
#   BM_BicolouredSearchOnScreen              Enter at 1280 x 960, progress and list drawn
#
# Environment: SKV_BUILD_DIR (default build), SKV_JOBS (build jobs).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SKV_BUILD_DIR:-$root/build}
jobs=${SKV_JOBS:-$(nproc 2>/dev/null || echo 2)}
rounds=9
bench=
bicoloured=0
while [ $# -gt 0 ]; do
  case $1 in
    --bicoloured) bicoloured=1; shift ;;
    --rounds) rounds=$2; shift 2 ;;
    --bench) bench=$2; shift 2 ;;
    *)
      echo "usage: scripts/search_bench.sh [--bicoloured] [--rounds N] [--bench PATH]" >&2
      exit 2
      ;;
  esac
done
if [ -z "$bench" ]; then
  cmake --build "$build" -j "$jobs" --target skivora_bench sample_data >/dev/null
  bench=$build/bench/skivora_bench
fi
floor_bench=$build/bench/skivora_bench
[ -x "$floor_bench" ] || floor_bench=$bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

floor_name=BM_SearchFloor
figures=(BM_SearchWithoutCriteria BM_SearchStripOfThreeWithTypes BM_SearchBaselineLoadEveryPrinting)
goal="Goal: the search without criteria at most 2 x the floor."
if [ "$bicoloured" = 1 ]; then
  floor_name=BM_DecodeFourOreAndFrameSettingsOnce
  figures=(BM_BicolouredSearchStripOfThree BM_BicolouredSearchFrameAndOvalCriteria
    BM_BicolouredLiveCount BM_PassOverEveryFourOrePrinting BM_BicolouredSearchOnScreen)
  goal="Goal: the strip of three without criteria at most 2 x the floor; on screen under two frames (33,333 us)."
fi

# The time of one benchmark in microseconds (wall time, one run of 0.5 s).
run_us() {
  local program=$1 name=$2
  "$program" --benchmark_filter="^$name\$" --benchmark_min_time=0.5 --benchmark_format=json \
    2>/dev/null | python3 -c '
import json, sys
r = json.load(sys.stdin)["benchmarks"][0]
if r.get("error_occurred"):
    sys.exit(r.get("error_message", "failed"))
scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[r["time_unit"]]
print("%.1f" % (r["real_time"] * scale))'
}

echo "Load before: $(uptime)"
for round in $(seq "$rounds"); do
  floor=$(run_us "$floor_bench" "$floor_name")
  echo "$round FLOOR $floor $floor" >>"$work/times"
  for name in "${figures[@]}"; do
    echo "$round $name $(run_us "$bench" "$name") $floor" >>"$work/times"
  done
done
echo "Load after:  $(uptime)"

python3 - "$work/times" "$rounds" "$floor_name" "$goal" "${figures[@]}" <<'EOF'
import statistics, sys
times, rounds, floor_name, goal, names = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
rows = [line.split() for line in open(times)]
def median(values):
    return statistics.median(values)
floor = [float(r[2]) for r in rows if r[1] == "FLOOR"]
print("%-40s %9.1f us (median of %s rounds)" % (floor_name, median(floor), rounds))
for name in names:
    own = [(float(r[2]), float(r[3])) for r in rows if r[1] == name]
    ratios = [t / f for t, f in own]
    print("%-40s %9.1f us   ratio to the floor %.2f (%.2f-%.2f)"
          % (name, median([t for t, _ in own]), median(ratios), min(ratios), max(ratios)))
print(goal)
EOF
