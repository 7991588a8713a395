#!/usr/bin/env bash
# How long one sheet schema page takes against the plain write of as many
# bytes to the same disk, and how much memory a print needs.
#
#   scripts/schema_bench.sh [--dir DIR] [--rounds N]
#     --dir DIR    where the pages and the comparison file are written
#                  (default: BUILD/schema-bench, on the build's disk)
#     --rounds N   how many times the comparison file is written (default 15)
#
# 1. BM_SheetSchemaPage of skivora_bench: F9 on the sheet view, the page
#    composed and its 3,886,742 bytes written, flushed and put in place
#    (median of 5 repetitions, wall time).
# 2. dd writing 3,886,742 zero bytes in one block to a new file with
#    conv=fsync, N times; the median of the times dd reports.
# 3. The ratio of the two (the page should take at most 3 times the bare
#    write), and the peak resident memory of skivora-play printing that page
#    against the same visit without the print.
# 4. BM_SheetCanvas: the canvas's own share of a page (made in memory with
#    the grid, turned into picture rows, let go; nothing drawn or written),
#    and its ratio to dd.
# 5. BM_BicolouredSchemaPage: the oval, frame and frame+oval schemas of the
#    bicoloured sheet view (F9, F10, F11 on 4 skilling 12, sheet A), each
#    against dd, and the peak memory of skivora-play printing all three.
#
# Environment: SKV_BUILD_DIR (default build), SKV_JOBS (build jobs).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SKV_BUILD_DIR:-$root/build}
jobs=${SKV_JOBS:-$(nproc 2>/dev/null || echo 2)}
dir=
rounds=15
while [ $# -gt 0 ]; do
  case $1 in
    --dir) dir=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    *)
      echo "usage: scripts/schema_bench.sh [--dir DIR] [--rounds N]" >&2
      exit 2
      ;;
  esac
done
dir=${dir:-$build/schema-bench}
page_bytes=3886742

cmake --build "$build" -j "$jobs" --target skivora_bench skivora-play sample_data >/dev/null
data="$build/run/SKV701.dat"
[ -f "$data" ] || { echo "$data is missing" >&2; exit 1; }
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
work=$(mktemp -d "$dir/run-XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "Disk: $(df -P "$dir" | awk 'NR == 2 { print $1 " mounted on " $6 }')"

# 1. The page.
TMPDIR=$work "$build/bench/skivora_bench" --benchmark_filter='^BM_(Sheet(SchemaPage|Canvas)|BicolouredSchemaPage)(/|$)' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$work/bench.json"
median_ms() {
  python3 -c '
import json, sys
runs = [r for r in json.load(open(sys.argv[1]))["benchmarks"]
        if (r.get("run_name", r["name"]) + "/").startswith(sys.argv[2] + "/")]
for r in runs:
    if r.get("error_occurred"):
        sys.exit(sys.argv[2] + ": " + r.get("error_message", "failed"))
median = [r for r in runs if r.get("aggregate_name") == "median"][0]
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[median["time_unit"]]
print("%.2f" % (median["real_time"] * scale))
' "$work/bench.json" "$1"
}
page_ms=$(median_ms BM_SheetSchemaPage)
canvas_ms=$(median_ms BM_SheetCanvas)
ovals_ms=$(median_ms BM_BicolouredSchemaPage/Ovals)
frames_ms=$(median_ms BM_BicolouredSchemaPage/Frames)
both_ms=$(median_ms BM_BicolouredSchemaPage/FramesAndOvals)

# 2. The bare write, a new file each time as the page is a new file.
dd_times=()
for _ in $(seq "$rounds"); do
  rm -f "$work/dd.bin"
  line=$(LC_ALL=C dd if=/dev/zero of="$work/dd.bin" bs=$page_bytes count=1 conv=fsync 2>&1 | tail -1)
  dd_times+=("$(sed -E 's/.* copied, ([0-9.e+-]+) s.*/\1/' <<<"$line")")
done
[ "$(stat -c %s "$work/dd.bin")" = "$page_bytes" ] || { echo "dd wrote the wrong size" >&2; exit 1; }
dd_ms=$(printf '%s\n' "${dd_times[@]}" | python3 -c '
import statistics, sys
print("%.2f" % (statistics.median(float(t) for t in sys.stdin.read().split()) * 1000))')

# 3. Peak memory: the same visit of the sheet view with and without F9.
peak_kb() {
  local keys=$1 visit
  visit=$(mktemp -d "$work/visit-XXXXXX")
  cp "$data" "$visit/SKV701.dat"
  (cd "$visit" && /usr/bin/time -f '%M' -o "$visit/peak" "$build/skivora-play" --keys "$keys" >/dev/null)
  cat "$visit/peak"
}
with_print=$(peak_kb "A Down Down Enter F9 x Esc Esc")
without_print=$(peak_kb "A Down Down Enter Esc Esc")
with_bicoloured=$(peak_kb "T Down Down Enter T type:12 Enter F9 x F10 x F11 x Esc Esc")
without_bicoloured=$(peak_kb "T Down Down Enter T type:12 Enter Esc Esc")

python3 - "$page_ms" "$dd_ms" "$with_print" "$without_print" "$rounds" "$canvas_ms" \
  "$ovals_ms" "$frames_ms" "$both_ms" "$with_bicoloured" "$without_bicoloured" <<'EOF'
import sys
page, dd, withp, without, rounds, canvas, ovals, frames, both, withb, withoutb = sys.argv[1:]
page, dd, withp, without, canvas = float(page), float(dd), int(withp), int(without), float(canvas)
ovals, frames, both, withb, withoutb = float(ovals), float(frames), float(both), int(withb), int(withoutb)
print("Sheet schema page, composed and written: %8.2f ms (median of 5)" % page)
print("dd of the same bytes with conv=fsync:    %8.2f ms (median of %s)" % (dd, rounds))
print("Ratio: %.2f (goal: at most 2)" % (page / dd))
print("Peak memory of skivora-play printing the page: %d KiB (%d KiB without the print)"
      % (withp, without))
print("The canvas alone (made with the grid, turned into picture rows): %.2f ms, %.2f x dd"
      % (canvas, canvas / dd))
for name, ms in (("oval schema", ovals), ("frame schema", frames), ("frame+oval schema", both)):
    print("Bicoloured %-18s %8.2f ms, %.2f x dd (goal: at most 3)" % (name + ":", ms, ms / dd))
print("Peak memory of skivora-play printing the three: %d KiB (%d KiB without the prints)"
      % (withb, withoutb))
EOF
