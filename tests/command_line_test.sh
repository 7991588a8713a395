#!/usr/bin/env bash
# The command line of the real program: --help and --version answer and end,
# a bad option is refused with the usage text and status 2, a missing data
# file is reported with where the program looked and how to get one, and
# "skivora DIR" works in DIR (without a display it gets as far as saving the
# settings there before it says that there is no display; under Xvfb, where
# it exists, it opens its window on DIR's data and ends on Esc).
#
# usage: command_line_test.sh PATH_OF_SKIVORA DIR_WITH_SKV701.dat
set -u

skivora=${1:?path of the skivora executable}
rundir=${2:?directory that holds SKV701.dat}
[ -x "$skivora" ] || { echo "FAIL: $skivora is not an executable"; exit 1; }
[ -f "$rundir/SKV701.dat" ] || { echo "FAIL: $rundir/SKV701.dat is missing"; exit 1; }
skivora=$(cd "$(dirname "$skivora")" && pwd)/$(basename "$skivora")

work=$(mktemp -d "${TMPDIR:-/tmp}/skivora-cmdline.XXXXXX")
xvfb_pid=""
# shellcheck source=tests/x_session.sh
. "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy
# No installed Skivora may lend its per-user directory to these runs.
export HOME="$work/home"
unset XDG_DATA_HOME
mkdir -p "$work/empty" "$work/data dir" "$HOME"
cp "$rundir/SKV701.dat" "$work/data dir/"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run NAME ARGS...: the program in $work/empty without a display.
run() {
  local name=$1
  shift
  (cd "$work/empty" && exec env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$skivora" "$@") \
    </dev/null >"$work/out" 2>"$work/err"
  rc=$?
  echo "$name: exit status $rc"
  [ "$rc" -ne 124 ] || fail "$name: the program did not end"
}

run "--help" --help
[ "$rc" -eq 0 ] || fail "--help: exit status $rc"
grep -q '^usage: skivora \[DIR\]' "$work/out" || fail "--help: no usage text on standard output"
[ ! -s "$work/err" ] || fail "--help: something on standard error: $(cat "$work/err")"
grep -q 'Skivora kan afsluttes' "$work/out" && fail "--help started the program"

run "--version" --version
[ "$rc" -eq 0 ] || fail "--version: exit status $rc"
[ "$(cat "$work/out")" = "SKIVORA Version 7.01" ] || fail "--version says '$(cat "$work/out")'"

for bad in --bogus -x "--help=1"; do
  run "bad option $bad" "$bad"
  [ "$rc" -eq 2 ] || fail "$bad: exit status $rc, expected 2"
  grep -q "unknown option $bad" "$work/err" || fail "$bad: the refusal does not name it"
  grep -q '^usage: skivora' "$work/err" || fail "$bad: no usage text on standard error"
  [ ! -s "$work/out" ] || fail "$bad: the program started"
done

run "two directories" "$work/data dir" "$work/empty"
[ "$rc" -eq 2 ] || fail "two directories: exit status $rc, expected 2"

run "a directory that is not there" "$work/nowhere"
[ "$rc" -eq 2 ] || fail "a directory that is not there: exit status $rc, expected 2"
grep -q "nowhere" "$work/err" || fail "a directory that is not there: not named"

run "missing data file"
[ "$rc" -eq 1 ] || fail "missing data file: exit status $rc, expected 1"
grep -qx '  Error 1: Data-file SKV701.dat not found  ' "$work/out" ||
  fail "missing data file: the program's own message is gone"
grep -q "looked for it in $work/empty\$" "$work/out" || fail "missing data file: where it looked is not said"
grep -q 'skvdata build' "$work/out" || fail "missing data file: how to make one is not said"
grep -q 'run/SKV701.dat' "$work/out" || fail "missing data file: the bundled one is not named"
[ -z "$(ls -A "$work/empty")" ] || fail "missing data file: files were written: $(ls -A "$work/empty")"

run "a named directory" "$work/data dir"
[ "$rc" -eq 1 ] || fail "a named directory without a display: exit status $rc, expected 1"
grep -q 'no display' "$work/err" || fail "a named directory: no display message: $(cat "$work/err")"
grep -q 'not found' "$work/out" && fail "a named directory: the data file there was not found"
[ -s "$work/data dir/SKV701.CFG" ] || fail "a named directory: the settings were not saved there"
[ -z "$(ls -A "$work/empty")" ] || fail "a named directory: files were written in the starting directory"

run "a directory after --" -- "$work/data dir"
grep -q 'no display' "$work/err" || fail "a directory after --: $(cat "$work/err")"

if command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1; then
  start_xvfb || fail "Xvfb did not start"
  rm -f "$work/data dir/SKV701.CFG"
  (cd "$work/empty" && SDL_VIDEODRIVER=x11 exec "$skivora" "../data dir") >"$work/out" 2>"$work/err" &
  program_pid=$!
  wait_for_window
  if [ -z "$window" ]; then
    cat "$work/out" "$work/err"
    fail "skivora DIR under Xvfb: no window"
  else
    if ! end_with_esc; then
      fail "skivora DIR under Xvfb: Esc did not end it"
    else
      [ "$rc" -eq 0 ] || fail "skivora DIR under Xvfb: exit status $rc"
    fi
    program_pid=""
    [ -s "$work/data dir/SKV701.CFG" ] || fail "skivora DIR under Xvfb: no settings saved in DIR"
  fi
else
  echo "SKIPPED PART: Xvfb or xdotool is missing, skivora DIR is not started in a window"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the command line works"
