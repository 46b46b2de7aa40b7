# The shell helpers for a script's processes and its clean-up, sourced by the scripts and the shell
# tests:
#   on_exit CMD       CMD runs when the script exits, on every path, the last added first
#   kill_on_exit VAR  the process whose pid VAR holds is killed on exit, unless reaped before
#   reap VAR          waits for that process, returns its status and forgets its pid
#   start_xvfb        starts an Xvfb of the script's own on a display number that the server
#                     chooses itself, proves that its clients reach it there (owns_display),
#                     exports DISPLAY for it, and stops that server on exit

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

# owns_display PID N: whether the clients of display N reach the server PID. Xlib connects to the
# abstract socket first, on Linux, and that socket belongs to the network namespace, not to the
# file system: a root with a /tmp of its own still sees another's server there, whose lock and
# socket files it cannot see. /proc/net/unix lists this namespace's sockets; the abstract one,
# if there is one, must be among the server's own.
owns_display() {
  local inode
  inode=$(awk -v name="@/tmp/.X11-unix/X$2" '$8 == name {print $7; exit}' /proc/net/unix 2>/dev/null)
  [ -n "$inode" ] || return 0 # none: clients take the socket file, which the server's lock names
  [ -n "$(find "/proc/$1/fd" -lname "socket:\[$inode\]" 2>/dev/null | head -n 1)" ]
}

start_xvfb() {
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed (Debian package xvfb)" >&2; return 1; }
  local numbers n="" pid
  numbers=$(mktemp)
  on_exit "rm -f '$numbers'"
  # -displayfd: the server takes the first free number itself, atomically, and writes it and a
  # line break once it listens; looking for a free number first would race with another script
  # doing the same. -noreset: without it Xvfb resets whenever its last client leaves, and a viewer
  # starting at that moment cannot open the display.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
  pid=$!
  # Each server by its own pid. Never waited for before the exit, it keeps that pid even if it
  # ends early (as a zombie), so no other process can have it.
  on_exit "kill $pid 2>/dev/null"
  for _ in $(seq 100); do
    # read succeeds only on a whole line: a number cut short is not taken.
    read -r n <"$numbers" && break
    n=""
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$numbers"
  if [ -z "$n" ]; then
    echo "Xvfb did not come up (no display number after 5 s)" >&2
    return 1
  fi
  if ! owns_display "$pid" "$n"; then
    echo "Xvfb (pid $pid) reports display :$n, but another server answers there" >&2
    return 1
  fi
  export DISPLAY=":$n"
}
