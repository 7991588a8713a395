#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ and runs each of them.
#
#   scripts/fuzz.sh [options] [TARGET...]     (default: every target)
#     --time SECONDS   run each target this long (default 10)
#     --runs N         run each target for N executions instead, in all
#     --jobs N         processes per target, sharing its corpus (default 1)
#     --parallel N     targets run at the same time (default 1)
#     --work DIR       corpora, seeds, logs and findings (default build-fuzz/work,
#                      for both builds)
#     --undefined-only build and run the targets with the undefined-behaviour
#                      sanitizer alone (in build-fuzz-ub/, about twice as fast,
#                      for long campaigns); the corpus is the same one, so
#                      replaying it afterwards on the full build (both
#                      sanitizers) checks every input found for memory errors:
#                      scripts/fuzz.sh --replay
#     --replay         run every input of each corpus once and stop
#     --list           list the targets and stop
#
# Corpora are kept in WORK/corpus/TARGET between runs, so every run goes on
# from where the last one stopped; they start from seeds made from the bundled
# data (fuzz/make_seeds.sh) and the hand-made ones in fuzz/seeds/TARGET.
# A crash, hang or leak leaves its input in WORK/findings/TARGET; replay it
# with  build-fuzz/fuzz/fuzz_TARGET WORK/findings/TARGET/crash-...
# The last lines give per target the executions, the coverage (edges and
# features, as libFuzzer counts them) and the corpus size.
#
# Environment: SKV_FUZZ_BUILD_DIR (default build-fuzz, or build-fuzz-ub), SKV_JOBS (build jobs),
# SKV_SEED_BUILD_DIR (a build directory whose skvdata, skivora-play and
# run/SKV701.dat make the seeds; default build/ when it has them, else the
# fuzz build makes its own).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sanitizers=address,undefined
replay=0
for arg in "$@"; do
  [ "$arg" = --undefined-only ] && sanitizers=undefined
done
if [ "$sanitizers" = undefined ]; then
  build=${SKV_FUZZ_BUILD_DIR:-$root/build-fuzz-ub}
else
  build=${SKV_FUZZ_BUILD_DIR:-$root/build-fuzz}
fi
build_jobs=${SKV_JOBS:-$(nproc 2>/dev/null || echo 2)}

seconds=10
runs=
jobs=1
parallel=1
work=
list=0
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --time) seconds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --parallel) parallel=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --list) list=1; shift ;;
    --undefined-only) shift ;;
    --replay) replay=1; shift ;;
    -h|--help) sed -n '2,28p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
# Both builds share the corpora.
work=${work:-${SKV_FUZZ_BUILD_DIR:-$root/build-fuzz}/work}
[ "$replay" = 1 ] && jobs=1

"$root/scripts/setup.sh" --fuzz-packages
if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DSKV_FUZZ=ON -DSKV_FUZZ_SANITIZERS="$sanitizers" -DSKV_BENCH=OFF -DSKV_RUN_DIR="$build/program-run"
fi
# The compiler does not know that every object depends on the list of code
# kept out of the coverage tracing; when the list changed, build afresh.
stamp=$build/fuzz/coverage_ignore.stamp
if [ -f "$stamp" ] && [ "$root/fuzz/coverage_ignore.txt" -nt "$stamp" ]; then
  cmake --build "$build" --target clean
fi
cmake --build "$build" --target fuzz_all -j "$build_jobs"
touch "$stamp"

list_file=$build/fuzz/targets.txt
if [ "$list" = 1 ]; then
  cut -d' ' -f1 "$list_file"
  exit 0
fi
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(cut -d' ' -f1 "$list_file")
fi

# Seeds are made again when the data file changed.
seed_build=${SKV_SEED_BUILD_DIR:-}
if [ -z "$seed_build" ]; then
  seed_build=$build
  for dir in "$root/build"; do
    if [ -x "$dir/skvdata" ] && [ -x "$dir/skivora-play" ] && [ -f "$dir/run/SKV701.dat" ]; then
      seed_build=$dir
    fi
  done
fi
if [ "$seed_build" = "$build" ]; then
  cmake --build "$build" --target skvdata skivora-play sample_data -j "$build_jobs"
fi
seeds=$work/seeds
if [ ! -d "$seeds" ] || [ "$seed_build/run/SKV701.dat" -nt "$seeds" ]; then
  "$root/fuzz/make_seeds.sh" "$seed_build" "$seeds"
  touch "$seeds"
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# run_target NAME: one target, its summary line into WORK/logs/NAME/summary.
run_target() {
  local name=$1 max_len kinds
  read -r _ max_len kinds < <(grep "^$name " "$list_file")
  local corpus=$work/corpus/$name findings=$work/findings/$name logs=$work/logs/$name
  # A replay keeps the logs of the campaign it checks.
  [ "$replay" = 1 ] && logs=$work/replay-logs/$name
  mkdir -p "$corpus" "$findings"
  rm -rf "$logs"
  mkdir -p "$logs"
  local kind
  for kind in ${kinds//,/ }; do
    [ "$kind" != - ] && [ -d "$seeds/$kind" ] && cp -n "$seeds/$kind"/* "$corpus"/ 2>/dev/null
  done
  [ -d "$root/fuzz/seeds/$name" ] && cp -n "$root/fuzz/seeds/$name"/* "$corpus"/ 2>/dev/null
  local limit=(-max_total_time="$seconds")
  [ -n "$runs" ] && limit=(-runs=$(((runs + jobs - 1) / jobs)))
  [ "$replay" = 1 ] && limit=(-runs=0)
  # The targets keep one session for the whole run (see fuzz/fuzz_support.h),
  # so the allocations an input leaves behind are the next input's to free:
  # libFuzzer's leak check per input would only run every input twice.
  local options=(-max_len="$max_len" -timeout=20 -rss_limit_mb=2048 -detect_leaks=0
    -print_final_stats=1 -artifact_prefix="$findings/" "${limit[@]}")
  local status=0
  if [ "$jobs" -gt 1 ]; then
    (cd "$logs" && "$build/fuzz/fuzz_$name" "${options[@]}" -jobs="$jobs" -workers="$jobs" \
      "$corpus" >"$logs/main.log" 2>&1) || status=$?
  else
    "$build/fuzz/fuzz_$name" "${options[@]}" "$corpus" >"$logs/fuzz-0.log" 2>&1 || status=$?
  fi
  local executions=0 log n
  for log in "$logs"/fuzz-*.log; do
    [ -f "$log" ] || continue
    n=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    executions=$((executions + ${n:-0}))
    grep -q -E '^==[0-9]+==ERROR|^SUMMARY: |deadly signal|Timeout|out-of-memory' "$log" && status=1
  done
  # The coverage of the whole corpus as it stands now.
  local cover
  cover=$("$build/fuzz/fuzz_$name" -max_len="$max_len" -runs=0 "$corpus" 2>&1 |
    grep -E 'INITED|DONE' | tail -1 | grep -o 'cov: [0-9]* ft: [0-9]*' || echo "cov: ? ft: ?")
  local files
  files=$(find "$corpus" -type f | wc -l)
  local verdict=ok
  [ "$status" -ne 0 ] && verdict="FAILED (see $logs, findings in $findings)"
  printf '%-18s %12s executions  %-22s corpus %6s  %s\n' "$name" "$executions" "$cover" "$files" \
    "$verdict" >"$logs/summary"
  return "$status"
}

failed=0
running=0
for name in "${targets[@]}"; do
  if ! grep -q "^$name " "$list_file"; then
    echo "fuzz: no target $name (scripts/fuzz.sh --list)" >&2
    exit 2
  fi
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done

echo "=== fuzz targets ==="
summaries=$work/logs
[ "$replay" = 1 ] && summaries=$work/replay-logs
for name in "${targets[@]}"; do cat "$summaries/$name/summary"; done
if [ "$failed" -ne 0 ]; then
  echo "fuzz: a target found a fault; its input is in $work/findings"
  exit 1
fi
