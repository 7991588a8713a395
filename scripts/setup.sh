#!/usr/bin/env bash
# Installs the Debian packages Skivora needs (only those that are missing),
# configures and builds it into build/ and compiles the bundled data file
# into run/SKV701.dat. Running it again does nothing that is already done.
#
# Environment: SKV_BUILD_DIR (default build), SKV_BUILD_TYPE (default
# RelWithDebInfo), SKV_JOBS (default: the number of processors).
#
#   scripts/setup.sh --fuzz-packages   only installs what the fuzz targets need
#                                      besides the above (clang and libFuzzer)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${SKV_BUILD_DIR:-$root/build}
build_type=${SKV_BUILD_TYPE:-RelWithDebInfo}
jobs=${SKV_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Compiler and build tools, the libraries, the font the glyph sets and the
# plain text are drawn from, and what the tests use (Xvfb and the X tools for
# the real-window test, python3 for its close-button message, clang-format for
# the formatting check).
packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libfreetype-dev libpng-dev fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils x11-apps python3
  clang-format
)
# scripts/fuzz.sh: clang with libFuzzer and the sanitizer runtimes.
fuzz_packages=(clang libclang-rt-dev)
packages_only=0
if [ "${1:-}" = "--fuzz-packages" ]; then
  packages+=("${fuzz_packages[@]}")
  packages_only=1
fi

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

configure() {
  # An existing build directory re-configures itself when a CMake file
  # changes; configuring it again by hand would only redo work.
  [ -f "$build_dir/CMakeCache.txt" ] && return 0
  local generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  cmake -S "$root" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="$build_type"
}

install_packages
[ "$packages_only" = 1 ] && exit 0
configure
# The default target includes the data file: run/SKV701.dat.
cmake --build "$build_dir" -j "$jobs"
if [ ! -f "$root/run/SKV701.dat" ]; then
  echo "setup: the data file $root/run/SKV701.dat was not made" >&2
  exit 1
fi
