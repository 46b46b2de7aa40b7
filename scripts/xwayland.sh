# Sourced by scripts/test: start_xwayland starts Debian's weston with its headless backend and
# Xwayland, exports DISPLAY for that X server, and stops it on exit (on_exit, from xvfb.sh).

start_xwayland() {
  local runtime log n=""
  runtime=$(mktemp -d)
  log="$runtime/weston.log"
  on_exit "rm -rf '$runtime'"
  XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --xwayland --socket=roessler \
    --width=1280 --height=1024 --idle-time=0 >"$log" 2>&1 &
  weston_pid=$!
  on_exit 'kill "$weston_pid" 2>/dev/null'
  for _ in $(seq 100); do
    n=$(sed -n 's/.*xserver listening on display :\([0-9]*\).*/\1/p' "$log")
    [ -n "$n" ] && [ -e "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$n" ] || [ ! -e "/tmp/.X11-unix/X$n" ]; then
    cat "$log" >&2
    echo "weston's Xwayland did not come up" >&2
    return 1
  fi
  export DISPLAY=":$n"
}
