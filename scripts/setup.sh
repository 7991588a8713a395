#!/usr/bin/env bash
# Installs the Debian packages Skivora needs (only those that are missing),
# configures and builds it into build/ and compiles the bundled data file
# into run/SKV701.dat. Running it again does nothing that is already done.
#
#   scripts/setup.sh                   everything: the program, the tests and
#                                      the benchmarks (scripts/test.sh)
#   scripts/setup.sh --program         only what the program and its data file
#                                      need: no test or benchmark packages, no
#                                      tests built (scripts/run.sh)
#   scripts/setup.sh --fuzz-packages   only installs what the fuzz targets need
#                                      besides the above (clang and libFuzzer)
#
# Environment: SKV_BUILD_DIR (default build), SKV_BUILD_TYPE (default
# RelWithDebInfo), SKV_JOBS (default: the number of processors).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${SKV_BUILD_DIR:-$root/build}
build_type=${SKV_BUILD_TYPE:-RelWithDebInfo}
jobs=${SKV_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Compiler and build tools, the libraries (libdeflate for the data file's
# check sum at start), and the font the glyph sets and the plain text are
# drawn from.
program_packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libfreetype-dev libpng-dev libdeflate-dev fonts-dejavu-core
)
# What the tests and benchmarks use besides: GoogleTest, Google Benchmark,
# Xvfb and the X tools for the real-window test, python3 for its close-button
# message and the soak, clang-format for the formatting check, and
# desktop-file-utils for the check of the installed desktop entry.
test_packages=(
  libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils x11-apps python3
  clang-format desktop-file-utils
)
# scripts/fuzz.sh: clang with libFuzzer and the sanitizer runtimes.
fuzz_packages=(clang libclang-rt-dev)

mode=all
case "${1:-}" in
  "") ;;
  --program) mode=program ;;
  --fuzz-packages) mode=fuzz ;;
  *)
    echo "usage: scripts/setup.sh [--program | --fuzz-packages]" >&2
    exit 2
    ;;
esac
packages=("${program_packages[@]}")
[ "$mode" = program ] || packages+=("${test_packages[@]}")
[ "$mode" = fuzz ] && packages+=("${fuzz_packages[@]}")

missing_packages() {
  local p status
  for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = installed ] || echo "$p"
  done
}

install_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "setup: not a Debian system; make sure these (or their equivalents) are installed:" >&2
    echo "  ${packages[*]}" >&2
    return 0
  fi
  local missing
  missing=$(missing_packages | tr '\n' ' ')
  [ -z "${missing// /}" ] && return 0
  echo "setup: installing $missing"
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      apt=(sudo env DEBIAN_FRONTEND=noninteractive apt-get)
    else
      echo "setup: these Debian packages are missing and I am neither root nor able to use sudo:" >&2
      echo "  apt-get install $missing" >&2
      exit 1
    fi
  fi
  # shellcheck disable=SC2086
  if ! "${apt[@]}" update || ! "${apt[@]}" install -y --no-install-recommends $missing; then
    echo "setup: could not install: $missing" >&2
    echo "  install them with: apt-get install $missing" >&2
    exit 1
  fi
}

# The value of a boolean cache entry of the build directory ("" when unset).
cached() {
  sed -n "s/^$1:BOOL=//p" "$build_dir/CMakeCache.txt" 2>/dev/null | head -n1
}

configure() {
  local want_tests=ON
  [ "$mode" = program ] && want_tests=OFF
  if [ -f "$build_dir/CMakeCache.txt" ]; then
    # An existing build directory re-configures itself when a CMake file
    # changes. The program alone never takes the tests out of a directory
    # that has them; the full setup adds them to one that has not.
    [ "$want_tests" = OFF ] && return 0
    [ "$(cached SKV_TESTS)" != OFF ] && [ "$(cached SKV_BENCH)" != OFF ] && return 0
    cmake -S "$root" -B "$build_dir" -DSKV_TESTS=ON -DSKV_BENCH=ON
    return 0
  fi
  local generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  cmake -S "$root" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="$build_type" \
    -DSKV_TESTS="$want_tests" -DSKV_BENCH="$want_tests"
}

install_packages
[ "$mode" = fuzz ] && exit 0
configure
if [ "$mode" = program ]; then
  # What cmake --install installs: the programs, the data file and the
  # desktop icons, so the install works right after scripts/run.sh.
  cmake --build "$build_dir" -j "$jobs" --target skivora skvdata skivora-play sample_data icons
else
  # The default target: everything, the data file (run/SKV701.dat) included.
  cmake --build "$build_dir" -j "$jobs"
fi
if [ ! -f "$root/run/SKV701.dat" ]; then
  echo "setup: the data file $root/run/SKV701.dat was not made" >&2
  exit 1
fi
