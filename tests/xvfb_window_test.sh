#!/usr/bin/env bash
# The real window under Xvfb: for each window size the program opens its
# window at (5, 5) with the right client size, draws something, and ends
# with exit status 0 on Esc; one more run closes the window the way a window
# manager's close button does (a WM_DELETE_WINDOW client message).
#
# usage: xvfb_window_test.sh PATH_OF_SKIVORA DIR_WITH_SKV701.dat
# Exit status 77 means skipped (the tools for an X test are not installed).
set -u

skivora=${1:?path of the skivora executable}
rundir=${2:?directory that holds SKV701.dat}

skip() { echo "SKIPPED: $*"; exit 77; }
for tool in Xvfb xdotool xwininfo xwd; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (Debian: xvfb xdotool x11-utils x11-apps; ./scripts/test.sh installs them)"
done
[ -x "$skivora" ] || { echo "FAIL: $skivora is not an executable"; exit 1; }
[ -f "$rundir/SKV701.dat" ] || { echo "FAIL: $rundir/SKV701.dat is missing"; exit 1; }
# The program runs in its own working directories below.
skivora=$(cd "$(dirname "$skivora")" && pwd)/$(basename "$skivora")
rundir=$(cd "$rundir" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/skivora-xvfb.XXXXXX")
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

start_xvfb || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=x11
# In a sanitizer build the X11 libraries, which SDL loads at run time and
# unloads at the end, leave allocations the leak checker can no longer place
# or suppress. Our own code's leaks are checked by the headless runs; here
# AddressSanitizer still checks every access.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
echo "Xvfb on display $DISPLAY"

# Starts skivora in a fresh working directory with the given scale; sets
# program_pid and window.
start_program() {
  local scale=$1 dir="$work/scale$1"
  dir_of_run=$dir
  mkdir -p "$dir"
  cp "$rundir/SKV701.dat" "$dir/"
  printf ' %s\r\n' "$scale" >"$dir/SKV701.CFG"
  (cd "$dir" && exec "$skivora") >"$dir/stdout" 2>"$dir/stderr" &
  program_pid=$!
  window=""
  for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --name '^Skivora ' 2>/dev/null | head -n1)
    [ -n "$window" ] && return 0
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "scale $scale: no window appeared"
  cat "$dir/stdout" "$dir/stderr"
  kill -KILL "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  program_pid=""
  return 1
}

# Waits up to 10 s for the program to end and checks its exit status.
expect_exit() {
  local what=$1 rc
  for _ in $(seq 1 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$program_pid" 2>/dev/null; then
    fail "$what: the program did not end"
    kill -KILL "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
  else
    wait "$program_pid"
    rc=$?
    if [ "$rc" -ne 0 ]; then
      fail "$what: exit status $rc"
      cat "$dir_of_run/stderr"
    fi
  fi
  program_pid=""
}

geometry_value() {  # xwininfo field
  xwininfo -id "$window" | sed -n "s/^ *$1: *//p" | head -n1
}

# Distinct pixel values of an xwd picture of the window (32 bits a pixel at
# depth 24, the pixels at the end of the file): a drawn screen has many, an
# empty window one.
distinct_pixels() {
  local file=$1 width=$2 height=$3
  tail -c $((width * height * 4)) "$file" | od -An -v -tx4 -w4 | sort -u | wc -l
}

for scale in 2 3 4; do
  case $scale in
    2) want_w=640 want_h=480 ;;
    3) want_w=960 want_h=720 ;;
    4) want_w=1280 want_h=960 ;;
  esac
  start_program "$scale" || continue
  # Let the program draw its first screen and wait for a key.
  sleep 0.5
  w=$(geometry_value Width)
  h=$(geometry_value Height)
  x=$(geometry_value 'Absolute upper-left X')
  y=$(geometry_value 'Absolute upper-left Y')
  echo "scale $scale: window $window ${w}x${h} at ($x, $y)"
  [ "$w" = "$want_w" ] && [ "$h" = "$want_h" ] || fail "scale $scale: client size ${w}x${h}, expected ${want_w}x${want_h}"
  [ "$x" = 5 ] && [ "$y" = 5 ] || fail "scale $scale: position ($x, $y), expected (5, 5)"

  shot="$work/scale$scale.xwd"
  if xwd -silent -id "$window" >"$shot" 2>/dev/null && [ -s "$shot" ]; then
    colours=$(distinct_pixels "$shot" "$want_w" "$want_h")
    echo "scale $scale: screenshot $(stat -c %s "$shot") bytes, $colours distinct pixel values"
    [ "$colours" -ge 4 ] || fail "scale $scale: the window shows nothing drawn"
  else
    fail "scale $scale: xwd took no screenshot"
  fi

  xdotool mousemove 100 100 windowfocus --sync "$window" 2>/dev/null
  xdotool key Escape
  expect_exit "scale $scale, Esc"
done

# The close button: a window manager turns it into WM_DELETE_WINDOW.
python=""
for candidate in /usr/bin/python3 "$(command -v python3 2>/dev/null)"; do
  [ -n "$candidate" ] && [ -x "$candidate" ] && { python=$candidate; break; }
done
if [ -z "$python" ]; then
  echo "SKIPPED PART: python3 is missing, the close-button run is left out"
else
  start_program 3 && sleep 0.5 && "$python" - "$window" <<'PY'
import ctypes, ctypes.util, sys
x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.xclient.data[1] = 0  # CurrentTime
x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
PY
  if [ -n "$program_pid" ]; then
    echo "close request sent to window $window"
    expect_exit "close button"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all window checks passed"
