#!/usr/bin/env bash
# The figures the collector feels, each against its yardstick, measured in
# turns so that the machine's load enters both sides of a ratio alike.
#
#   scripts/perf_bench.sh [--rounds N] [--base DIR]
#     --rounds N  rounds of every figure and its yardstick in turn (default 5)
#     --base DIR  a build directory of an earlier version: each figure is
#                 then also taken with its programs, in the same rounds, and
#                 the ratio before / after printed
#
# Per round, one after the other:
#   the search as seen   BM_SearchWithoutCriteriaOnScreen (the list and the
#                        progress drawn at every printing header, 1280 x 960)
#                        against one frame of 16.7 ms
#   the screens' passes  BM_ClearWindow1280, BM_FullRedraw1280, the key-loop,
#                        flaw, composite, sheet and type page passes (against
#                        --base only)
#   the start            skivora-play to its first key (no keys: it ends
#                        there) as a whole process on the bundled data file,
#                        against 20 ms; and its peak memory
#   a print in a window  BM_SheetSchemaPageInWindow against the headless
#                        BM_SheetSchemaPage (an Xvfb is started when there is
#                        no display and Xvfb is installed)
#   skvdata              sample and build of the bundled tree as whole
#                        processes, against 2 s and 1 s
# The search without a window against its floor is scripts/search_bench.sh,
# one schema page against dd scripts/schema_bench.sh.
#
# Environment: SKV_BUILD_DIR (default build), SKV_JOBS (build jobs).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SKV_BUILD_DIR:-$root/build}
jobs=${SKV_JOBS:-$(nproc 2>/dev/null || echo 2)}
rounds=5
base=
while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --base) base=$(cd "$2" && pwd); shift 2 ;;
    *)
      echo "usage: scripts/perf_bench.sh [--rounds N] [--base DIR]" >&2
      exit 2
      ;;
  esac
done
cmake --build "$build" -j "$jobs" --target skivora_bench skivora-play skvdata sample_data >/dev/null
data=$build/run/SKV701.dat
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] && export DISPLAY=":$(head -n1 "$work/display" | tr -d '[:space:]')"
fi
export SDL_AUDIODRIVER=dummy

passes=(BM_ClearWindow1280 BM_FullRedraw1280 BM_KeyLoopPassWithFullList BM_FlawRedrawAfterArrow
        BM_CompositePass BM_SheetPrintingLoopPass/A4sPrinting12 BM_SheetPrintingLoopPass/V5oPrinting61
        BM_DrawTypesPage/A4sSixDrawings BM_MainLoopPass/4/0)

# Benchmarks of one program as "name milliseconds" lines (wall time).
bench_ms() {
  local program=$1 filter=$2 min_time=$3
  "$program" --benchmark_filter="$filter" --benchmark_min_time="$min_time" \
    --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
for r in json.load(sys.stdin)["benchmarks"]:
    if r.get("error_occurred"):
        continue
    name = r["run_name"] if "run_name" in r else r["name"]
    name = name.split("/min_time")[0].split("/real_time")[0]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[r["time_unit"]]
    print(name, "%.4f" % (r["real_time"] * scale))'
}

# Wall milliseconds of a whole process.
process_ms() {
  python3 - "$@" <<'EOF'
import subprocess, sys, time
start = time.monotonic()
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
print("%.1f" % ((time.monotonic() - start) * 1000))
EOF
}

# One round of every figure of the build in $1 (its label in $2).
round() {
  local dir=$1 label=$2 visit=$work/visit-$2
  local filter="^(BM_SearchWithoutCriteriaOnScreen|BM_SheetSchemaPage|BM_SheetSchemaPageInWindow"
  filter+="|$(IFS='|'; echo "${passes[*]}"))(/|\$)"
  bench_ms "$dir/bench/skivora_bench" "$filter" 0.3 | sed "s/^/$label /" >>"$work/times"
  mkdir -p "$visit"
  cp "$data" "$visit/SKV701.dat"
  # The first run writes the settings file; the start is timed with it there.
  (cd "$visit" && "$dir/skivora-play" --keys "" >/dev/null 2>&1) || true
  echo "$label start $(cd "$visit" && process_ms "$dir/skivora-play" --keys "")" >>"$work/times"
  (cd "$visit" && /usr/bin/time -f "$label peak_kib %M" -a -o "$work/times" \
    "$dir/skivora-play" --keys "" >/dev/null 2>&1) || true
  rm -rf "$visit/tree"
  echo "$label sample $(process_ms "$dir/skvdata" sample "$visit/tree")" >>"$work/times"
  echo "$label build $(process_ms "$dir/skvdata" build "$visit/tree" -o "$visit/out.dat")" \
    >>"$work/times"
}

echo "Load before: $(uptime)"
for _ in $(seq "$rounds"); do
  round "$build" after
  [ -n "$base" ] && round "$base" before
done
echo "Load after:  $(uptime)"

python3 - "$work/times" "$rounds" "${passes[@]}" <<'EOF'
import statistics, sys
times, rounds, passes = sys.argv[1], sys.argv[2], sys.argv[3:]
values = {}
for line in open(times):
    label, name, value = line.split()
    values.setdefault((label, name), []).append(float(value))
def med(label, name):
    v = values.get((label, name))
    return statistics.median(v) if v else None
def show(name, unit, goal=None, against=None, goal_text=""):
    after, before = med("after", name), med("before", name)
    if after is None:
        print("%-42s (not measured)" % name)
        return
    text = "%-42s %9.2f %s" % (name, after, unit)
    if before is not None:
        text += "   before %9.2f %s, %.2f x faster" % (before, unit, before / after)
    if against is not None:
        other = med("after", against)
        if other:
            text += "   %.2f x %s" % (after / other, against)
    if goal is not None:
        text += "   %.2f of %s" % (after / goal, goal_text)
    print(text)
print("Medians of %s rounds:" % rounds)
show("BM_SearchWithoutCriteriaOnScreen", "ms", 16.7, goal_text="a frame (16.7 ms)")
for name in passes:
    show(name, "ms")
show("start", "ms", 20.0, goal_text="20 ms")
show("peak_kib", "KiB")
show("BM_SheetSchemaPageInWindow", "ms", against="BM_SheetSchemaPage")
show("BM_SheetSchemaPage", "ms")
show("sample", "ms", 2000.0, goal_text="2 s")
show("build", "ms", 1000.0, goal_text="1 s")
EOF
