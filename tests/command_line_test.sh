#!/usr/bin/env bash
# The command lines of the real programs: a table of cases of skivora,
# skvdata and skivora-play (--help and --version answer on standard output
# and end with status 0, a bad option or a directory that cannot be entered
# is refused with the usage text and status 2, a shot with nowhere to go is
# refused before anything runs, and without a display skivora says in one
# line that a graphical session is needed before anything else); then, under
# Xvfb where it exists, a missing data file reported with where the program
# looked and how to get one, and "skivora DIR" opening its window on DIR's
# data and ending on Esc.
#
# usage: command_line_test.sh PATH_OF_SKIVORA DIR_WITH_SKV701.dat [PATH_OF_SKVDATA PATH_OF_SKIVORA_PLAY]
set -u

skivora=${1:?path of the skivora executable}
rundir=${2:?directory that holds SKV701.dat}
[ -x "$skivora" ] || { echo "FAIL: $skivora is not an executable"; exit 1; }
[ -f "$rundir/SKV701.dat" ] || { echo "FAIL: $rundir/SKV701.dat is missing"; exit 1; }
skivora=$(cd "$(dirname "$skivora")" && pwd)/$(basename "$skivora")
bindir=$(dirname "$skivora")
skvdata=${3:-$bindir/skvdata}
play=${4:-$bindir/skivora-play}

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

# check PROGRAM STATUS STREAM PATTERN... -- ARGUMENTS...: the program, in
# $work/empty without a display, ends with STATUS, every PATTERN (grep -E)
# is found on STREAM (out or err) and the other stream is empty.
check() {
  local program=$1 status=$2 stream=$3
  shift 3
  local patterns=()
  while [ "$1" != "--" ]; do
    patterns+=("$1")
    shift
  done
  shift
  local name
  name="$(basename "$program") $*"
  (cd "$work/empty" && exec env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" "$@") \
    </dev/null >"$work/out" 2>"$work/err"
  rc=$?
  echo "$name: exit status $rc"
  [ "$rc" -ne 124 ] || fail "$name: the program did not end"
  [ "$rc" -eq "$status" ] || fail "$name: exit status $rc, expected $status"
  local other=err
  [ "$stream" = out ] || other=out
  local pattern
  for pattern in "${patterns[@]}"; do
    grep -Eq -- "$pattern" "$work/$stream" ||
      fail "$name: '$pattern' is not on standard $stream: $(head -c 300 "$work/$stream")"
  done
  [ ! -s "$work/$other" ] || fail "$name: standard $other is not empty: $(head -c 300 "$work/$other")"
}

usage='^usage: skivora \[DIR\]'
no_display='^Skivora: no display: a graphical session is needed'
#     program  status stream what it says                                    arguments
check "$skivora" 0 out "$usage" -- --help
check "$skivora" 0 out "$usage" -- -h
check "$skivora" 0 out '^SKIVORA Version 7\.01$' -- --version
check "$skivora" 0 out "$usage" -- --help --version
check "$skivora" 2 err 'unknown option --bogus' "$usage" -- --bogus
check "$skivora" 2 err 'unknown option -x' "$usage" -- -x
check "$skivora" 2 err 'unknown option --help=1' "$usage" -- --help=1
check "$skivora" 2 err 'only one directory' "$usage" -- "$work/data dir" "$work/empty"
check "$skivora" 2 err 'cannot change to /nonexistent' "$usage" -- /nonexistent
check "$skivora" 2 err "cannot change to $work/nowhere" "$usage" -- "$work/nowhere"
check "$skivora" 2 err 'cannot change to --' "$usage" -- -- --
check "$skivora" 1 err "$no_display" -- "$work/data dir"
check "$skivora" 1 err "$no_display" -- -- "$work/data dir"
check "$skivora" 1 err "$no_display" --
check "$skvdata" 0 out '^usage:' 'skvdata --help \| --version' -- --help
check "$skvdata" 0 out '^usage:' -- -h
check "$skvdata" 0 out '^skvdata \(SKIVORA Version 7\.01\)$' -- --version
check "$skvdata" 2 err '^usage:' --
check "$skvdata" 2 err '^usage:' -- --bogus
check "$skvdata" 2 err '^usage:' -- build
check "$play" 0 out '^usage: skivora-play' -- --help
check "$play" 0 out '^skivora-play \(SKIVORA Version 7\.01\)$' -- --version
check "$play" 2 err 'unknown option --bogus' '^usage: skivora-play' -- --bogus
check "$play" 2 err 'shot:x needs --shots OUTDIR' -- --keys "shot:x"
check "$play" 2 err 'shot:later needs --shots OUTDIR' -- --dir "$work/data dir" --keys "F1 Esc shot:later Esc"
check "$play" 2 err "unknown token 'F13'" -- --keys "F13"

# Without a display nothing is written before the line that says so.
[ ! -e "$work/data dir/SKV701.CFG" ] || fail "without a display the settings were saved"
[ -z "$(ls -A "$work/empty")" ] || fail "without a display files were written: $(ls -A "$work/empty")"
# The same script with somewhere for its shot runs.
(cd "$work/empty" && "$play" --dir "$work/data dir" --shots "$work/shots" --keys "F1 Esc shot:later Esc") \
  >"$work/out" 2>&1 || fail "skivora-play with --shots: $(cat "$work/out")"
[ -s "$work/shots/later.png" ] || fail "skivora-play with --shots wrote no shot"
rm -f "$work/data dir/SKV701.CFG"

if command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1; then
  start_xvfb || fail "Xvfb did not start"
  # A missing data file, reported on the terminal before any window opens.
  (cd "$work/empty" && SDL_VIDEODRIVER=x11 exec timeout 20 "$skivora") </dev/null >"$work/out" 2>"$work/err"
  rc=$?
  [ "$rc" -eq 1 ] || fail "missing data file: exit status $rc, expected 1"
  grep -qx '  Error 1: Data-file SKV701.dat not found  ' "$work/out" ||
    fail "missing data file: the program's own message is gone"
  grep -q "looked for it in $work/empty\$" "$work/out" || fail "missing data file: where it looked is not said"
  grep -q 'skvdata build' "$work/out" || fail "missing data file: how to make one is not said"
  grep -q 'run/SKV701.dat' "$work/out" || fail "missing data file: the bundled one is not named"
  [ -z "$(ls -A "$work/empty")" ] || fail "missing data file: files were written: $(ls -A "$work/empty")"

  (cd "$work/empty" && SDL_VIDEODRIVER=x11 exec "$skivora" "../data dir") >"$work/out" 2>"$work/err" &
  program_pid=$!
  wait_for_window
  if [ -z "$window" ]; then
    cat "$work/out" "$work/err"
    fail "skivora DIR under Xvfb: no window"
  else
    # A second Skivora in the same directory is refused in one line, before
    # anything else, and leaves the directory as it is.
    (cd "$work/empty" && SDL_VIDEODRIVER=x11 exec timeout 20 "$skivora" "../data dir") \
      </dev/null >"$work/out2" 2>"$work/err2"
    rc=$?
    [ "$rc" -eq 1 ] || fail "a second skivora in DIR: exit status $rc, expected 1"
    grep -qx "skivora: Skivora already runs in $work/data dir; one Skivora at a time can work there" \
      "$work/err2" || fail "a second skivora in DIR: $(cat "$work/err2")"
    [ ! -s "$work/out2" ] || fail "a second skivora in DIR wrote: $(cat "$work/out2")"
    if ! end_with_esc; then
      fail "skivora DIR under Xvfb: Esc did not end it"
    else
      [ "$rc" -eq 0 ] || fail "skivora DIR under Xvfb: exit status $rc"
    fi
    program_pid=""
    [ -s "$work/data dir/SKV701.CFG" ] || fail "skivora DIR under Xvfb: no settings saved in DIR"
  fi
else
  echo "SKIPPED PART: Xvfb or xdotool is missing, a missing data file and skivora DIR are not tried in a window"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the command line works"
