#!/usr/bin/env bash
# Sets Skivora up with its tests and benchmarks if needed and runs every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
build_dir=${SKV_BUILD_DIR:-$root/build}
jobs=${SKV_JOBS:-$(nproc 2>/dev/null || echo 2)}
exec ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" "$@"
