#!/usr/bin/env bash
# Sets Skivora up if needed and starts it on the bundled data. The program
# reads and writes in its working directory run/ (data file, settings file,
# schema pictures).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
build_dir=${SKV_BUILD_DIR:-$root/build}
cd "$root/run"
exec "$build_dir/skivora" "$@"
