# Pieces the shell tests share for starting the real program in a window
# under Xvfb. Source it after setting `work` (a scratch directory) and the
# variables `xvfb_pid`, `program_pid` and `window` that the cleanup uses.

# Starts Xvfb, which picks a free display itself and reports it once it
# accepts clients; exports DISPLAY. Status 1 when it did not start.
start_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(head -n1 "$work/display" | tr -d '[:space:]')"
}

# Waits up to 20 s for the program started as `program_pid` to show its
# window; sets `window` (empty when none came or the program ended).
wait_for_window() {
  window=""
  for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --name '^Skivora ' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
}

# Presses Esc in `window` and waits up to 10 s for the program to end. Status
# 1 when it is still running; otherwise `rc` holds its exit status.
end_with_esc() {
  sleep 0.3
  xdotool mousemove 100 100 windowfocus --sync "$window" 2>/dev/null
  xdotool key Escape
  for _ in $(seq 1 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && return 1
  wait "$program_pid"
  rc=$?
  return 0
}
