#!/usr/bin/env bash
# cmake --install into a temporary prefix (with a blank in its name), then
# the installed programs as a user meets them: the files in their places, the
# version line, the installed data file sound, the headless runner and the
# real program started in a directory without a data file (they make the
# per-user directory, seed it with the installed data file and work there),
# the desktop entry valid (where desktop-file-validate exists) and, under
# Xvfb where it exists, the program started by the entry's Exec line.
#
# usage: install_test.sh BUILD_DIR
set -u

build=${1:?the build directory}
build=$(cd "$build" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/skivora-install.XXXXXX")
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

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The X11 and sound libraries leave allocations behind at exit that are not
# ours; every access is still checked in a sanitizer build.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME

prefix="$work/pre fix"
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install did not succeed"
  exit 1
fi
echo "installed into $prefix"

for file in bin/skivora bin/skvdata bin/skivora-play share/skivora/SKV701.dat \
  share/applications/skivora.desktop share/icons/hicolor/48x48/apps/skivora.png \
  share/icons/hicolor/256x256/apps/skivora.png share/man/man1/skivora.1 \
  share/man/man1/skvdata.1 share/doc/skivora/data-sources.md; do
  [ -s "$prefix/$file" ] || fail "$file was not installed"
done
for program in skivora skvdata skivora-play; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
installed_data="$prefix/share/skivora/SKV701.dat"
cmp -s "$installed_data" "$build/run/SKV701.dat" || fail "the installed data file is not the bundled one"

version=$("$prefix/bin/skivora" --version)
[ "$version" = "SKIVORA Version 7.01" ] || fail "skivora --version says '$version'"

if ! "$prefix/bin/skvdata" check "$installed_data" >"$work/check.log" 2>&1; then
  cat "$work/check.log"
  fail "skvdata check refuses the installed data file"
fi


# The headless runner in a directory without a data file: it works in the
# per-user directory below HOME, made and seeded now.
mkdir -p "$work/empty" "$work/home"
(cd "$work/empty" && HOME="$work/home" "$prefix/bin/skivora-play" --keys "F1 Esc 2 Esc") \
  >"$work/play.out" 2>"$work/play.err"
rc=$?
user_dir="$work/home/.local/share/skivora"
[ "$rc" -eq 0 ] || { cat "$work/play.out" "$work/play.err"; fail "skivora-play on the installed data: exit status $rc"; }
grep -q '^keys 4 beeps 0$' "$work/play.out" || fail "skivora-play did not read its keys: $(tail -n1 "$work/play.out")"
cmp -s "$user_dir/SKV701.dat" "$installed_data" || fail "the per-user directory was not seeded with the installed data file"
[ -s "$user_dir/SKV701.CFG" ] || fail "the settings were not written in the per-user directory"
grep -q '^ 3' "$user_dir/SKV701.CFG" || fail "the settings file does not hold the window size chosen (3)"
[ -z "$(ls -A "$work/empty")" ] || fail "files were written in the starting directory: $(ls -A "$work/empty")"

# A first start under a file-size limit smaller than the data file is not
# ended by the limit's signal: it says it could not copy the data file, and
# why, ends with status 1 and leaves no copy, whole or partial.
mkdir -p "$work/home3"
(cd "$work/empty" && ulimit -f 1024 && HOME="$work/home3" "$prefix/bin/skivora-play" --keys "Esc") \
  >"$work/limited.out" 2>"$work/limited.err"
rc=$?
[ "$rc" -eq 1 ] || fail "a first start under ulimit -f: exit status $rc, expected 1"
grep -q 'cannot copy the data file to .*: File too large' "$work/limited.err" ||
  fail "a first start under ulimit -f did not say why: $(cat "$work/limited.err")"
[ -z "$(ls -A "$work/home3/.local/share/skivora")" ] ||
  fail "a first start under ulimit -f left files: $(ls -A "$work/home3/.local/share/skivora")"

# A second start keeps the per-user data file and the settings.
touch -d '2001-01-01' "$user_dir/SKV701.dat"
(cd "$work/empty" && HOME="$work/home" "$prefix/bin/skivora-play" --keys "Esc") >/dev/null 2>&1
[ "$(stat -c %Y "$user_dir/SKV701.dat")" = "$(date -d 2001-01-01 +%s)" ] ||
  fail "the second start copied the data file again"
grep -q '^ 3' "$user_dir/SKV701.CFG" || fail "the second start lost the settings"

# XDG_DATA_HOME moves the per-user directory.
(cd "$work/empty" && HOME="$work/home" XDG_DATA_HOME="$work/xdg" "$prefix/bin/skivora-play" --keys "Esc") \
  >/dev/null 2>&1 || fail "skivora-play with XDG_DATA_HOME set did not run"
[ -s "$work/xdg/skivora/SKV701.dat" ] || fail "XDG_DATA_HOME/skivora was not used"

# Without a display the real program says so before anything else and does
# nothing: no per-user directory made, nothing on standard output.
mkdir -p "$work/home2"
(cd "$work/empty" && exec env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home2" \
  timeout 20 "$prefix/bin/skivora") </dev/null >"$work/real.out" 2>"$work/real.err"
rc=$?
[ "$rc" -eq 1 ] || fail "skivora without a display: exit status $rc, expected 1"
grep -q '^Skivora: no display: a graphical session is needed' "$work/real.err" ||
  fail "skivora without a display did not say so: $(cat "$work/real.err")"
[ ! -e "$work/home2/.local" ] || fail "skivora without a display made its per-user directory"
[ ! -s "$work/real.out" ] || fail "skivora without a display wrote: $(cat "$work/real.out")"

# The desktop entry.
desktop="$prefix/share/applications/skivora.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = "\"$prefix/bin/skivora\"" ] || fail "the desktop entry runs '$exec_line'"
grep -q '^Icon=skivora$' "$desktop" || fail "the desktop entry names no icon"
if command -v desktop-file-validate >/dev/null 2>&1; then
  if ! desktop-file-validate "$desktop" >"$work/validate.log" 2>&1 || [ -s "$work/validate.log" ]; then
    cat "$work/validate.log"
    fail "desktop-file-validate does not accept the entry"
  fi
else
  echo "SKIPPED PART: desktop-file-validate is not installed (Debian: desktop-file-utils)"
fi

# The man pages render without complaints.
if command -v man >/dev/null 2>&1; then
  for page in skivora skvdata skivora-play; do
    complaints=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1" 2>&1 >/dev/null)
    [ -z "$complaints" ] || fail "man page $page: $complaints"
  done
fi

# Started from the desktop entry in a graphical session: a launcher runs the
# Exec line in the home directory.
if command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1; then
  if start_xvfb; then
    mkdir -p "$work/home3"
    (cd "$work/home3" && export HOME="$work/home3" SDL_VIDEODRIVER=x11 && eval "exec $exec_line") \
      </dev/null >"$work/x.out" 2>"$work/x.err" &
    program_pid=$!
    wait_for_window
    if [ -z "$window" ]; then
      cat "$work/x.out" "$work/x.err"
      fail "the program started from the desktop entry opened no window"
    else
      if ! end_with_esc; then
        fail "the program started from the desktop entry did not end on Esc"
      else
        [ "$rc" -eq 0 ] || fail "the program started from the desktop entry ended with status $rc"
      fi
      program_pid=""
      [ -s "$work/home3/.local/share/skivora/SKV701.CFG" ] ||
        fail "the program started from the desktop entry saved no settings in its per-user directory"
      [ ! -e "$work/home3/SKV701.CFG" ] || fail "the program started from the desktop entry wrote in the home directory"
      grep -q 'installed data file was copied' "$work/x.out" ||
        fail "the program started from the desktop entry did not say where it works: $(cat "$work/x.out")"
    fi
  else
    fail "Xvfb did not start"
  fi
else
  echo "SKIPPED PART: Xvfb or xdotool is missing, the desktop entry is not started in a window"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the installed Skivora works"
