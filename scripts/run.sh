#!/usr/bin/env bash
# Sets up what the program needs (its packages, the program and the data
# file; no tests, no benchmarks) and starts it on the bundled data. The
# program reads and writes in its working directory run/ (data file,
# settings file, schema pictures). Arguments go to the program instead:
# ./scripts/run.sh --help, ./scripts/run.sh ~/my-data.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" --program
build_dir=${SKV_BUILD_DIR:-$root/build}
if [ $# -eq 0 ]; then
  exec "$build_dir/skivora" "$root/run"
fi
exec "$build_dir/skivora" "$@"
