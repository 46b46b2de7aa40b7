# The shell helpers for a script's processes and its clean-up, sourced by the scripts and the shell
# tests:
#   on_exit CMD       CMD runs when the script exits, on every path, the last added first
#   kill_on_exit VAR  the process whose pid VAR holds is killed on exit, unless reaped before
#   reap VAR          waits for that process, returns its status and forgets its pid
#   start_xvfb        starts an X server of the script's own (scripts/xserver), exports DISPLAY
#                     for it, and stops that server on exit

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
# kill_on_exit VAR: the process whose pid VAR holds is killed on exit, unless reaped before.
kill_on_exit() {
  on_exit "[ -z \"\${$1:-}\" ] || kill \"\$$1\" 2>/dev/null"
}
# reap VAR: waits for that process, returns its status and forgets its pid, so that the exit never
# signals a number that another process may have taken since.
reap() {
  local status=0
  wait "${!1}" || status=$?
  printf -v "$1" ''
  return "$status"
}

# scripts/xserver starts the server and proves it the script's own.
xserver_script="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/xserver"
start_xvfb() {
  local said n=""
  said=$(mktemp -u)
  mkfifo "$said"
  "$xserver_script" >"$said" &
  xserver_pid=$!
  # TERM has it stop its server; waiting for it means the server is gone when the script is.
  on_exit 'kill "$xserver_pid" 2>/dev/null; wait "$xserver_pid" 2>/dev/null'
  # The display, once the server listens; nothing when it could not start (it says why).
  read -r n <"$said" || true
  rm -f "$said"
  [ -n "$n" ] || return 1
  export DISPLAY=$n
}
