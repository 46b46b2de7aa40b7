# Sourced by the scripts and the shell tests: on_exit adds a command to run when the calling script
# exits, on every path, the last added first; start_xvfb starts a private Xvfb on a free display
# number, exports DISPLAY for it, and stops it on exit.

exit_commands=()
run_exit_commands() {
  local i
  for ((i = ${#exit_commands[@]} - 1; i >= 0; i--)); do
    eval "${exit_commands[i]}" || true
  done
}
on_exit() {
  exit_commands+=("$1")
  trap run_exit_commands EXIT
}

start_xvfb() {
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed (Debian package xvfb)" >&2; return 1; }
  local n=90
  # A display is taken by its lock file, its socket, or its abstract socket, which is shared by
  # everything in the network namespace, a chroot with its own /tmp included.
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] ||
    grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null; do
    n=$((n + 1))
  done
  # -noreset: without it Xvfb resets whenever its last client leaves, and a viewer starting at
  # that moment cannot open the display.
  Xvfb ":$n" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  on_exit 'kill "$xvfb_pid" 2>/dev/null'
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -e "/tmp/.X11-unix/X$n" ]; then
    echo "Xvfb did not come up on :$n (no socket /tmp/.X11-unix/X$n after 5 s)" >&2
    return 1
  fi
  export DISPLAY=":$n"
}
