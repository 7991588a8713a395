#!/usr/bin/env bash
# The real program without a display: it must not open an invisible window
# and wait for keys for ever, but end at once with a non-zero status and one
# plain line on standard error, before anything else, that says a graphical
# session is needed and what to do. Tried with no
# DISPLAY at all, with a DISPLAY that leads nowhere, and with SDL's drivers
# that show nothing forced.
#
# usage: no_display_test.sh PATH_OF_SKIVORA DIR_WITH_SKV701.dat
set -u

skivora=${1:?path of the skivora executable}
rundir=${2:?directory that holds SKV701.dat}
[ -x "$skivora" ] || { echo "FAIL: $skivora is not an executable"; exit 1; }
[ -f "$rundir/SKV701.dat" ] || { echo "FAIL: $rundir/SKV701.dat is missing"; exit 1; }
skivora=$(cd "$(dirname "$skivora")" && pwd)/$(basename "$skivora")

work=$(mktemp -d "${TMPDIR:-/tmp}/skivora-nodisplay.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$rundir/SKV701.dat" "$work/"
# The X11 and sound libraries leave allocations behind at exit that are not
# ours; every access is still checked in a sanitizer build.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run NAME ENV-ASSIGNMENTS...: the program in the scratch directory, its
# input not a terminal, with a hang guard far above the moment it takes.
run() {
  local name=$1
  shift
  local started ended rc
  started=$(date +%s%N)
  (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$@" timeout 20 "$skivora") \
    </dev/null >"$work/stdout" 2>"$work/stderr"
  rc=$?
  ended=$(date +%s%N)
  echo "$name: exit status $rc after $(((ended - started) / 1000000)) ms"
  sed 's/^/  stderr: /' "$work/stderr"
  if [ "$rc" -eq 124 ]; then
    fail "$name: the program did not end"
  elif [ "$rc" -eq 0 ]; then
    fail "$name: exit status 0 without a window"
  fi
  local lines
  lines=$(wc -l <"$work/stderr")
  [ "$lines" -eq 1 ] || fail "$name: $lines lines on standard error, expected one"
  grep -q '^Skivora: no display' "$work/stderr" || fail "$name: the message does not say that there is no display"
  grep -q 'DISPLAY' "$work/stderr" || fail "$name: the message does not say what to do"
  grep -q '^Skivora: no display: a graphical session is needed' "$work/stderr" ||
    fail "$name: the line does not say that a graphical session is needed"
  # The line comes before anything else: not even the console notice.
  [ ! -s "$work/stdout" ] || fail "$name: something came before or after the line: $(cat "$work/stdout")"
  [ ! -e "$work/SKV701.CFG" ] || fail "$name: the settings were saved"
}

run "no DISPLAY"
# SDL falls back to its offscreen driver here; that is SDL's business.
grep -q 'offscreen' "$work/stderr" && fail "no DISPLAY: the line names SDL's fall-back driver"
grep -q 'neither DISPLAY nor WAYLAND_DISPLAY is set' "$work/stderr" || fail "no DISPLAY: the line does not say why"
run "a DISPLAY without a server" DISPLAY=:87
grep -q 'DISPLAY=:87 cannot be opened' "$work/stderr" || fail "DISPLAY=:87: the display tried is not named"
run "the offscreen driver forced" SDL_VIDEODRIVER=offscreen
run "the dummy driver forced" SDL_VIDEODRIVER=dummy
run "a driver SDL does not have" SDL_VIDEODRIVER=no-such-driver

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "every run without a display ended with a message"
