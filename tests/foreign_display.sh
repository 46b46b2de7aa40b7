#!/usr/bin/env bash
# Another's X server on the first display number free when the end-to-end rows start, as a fresh
# root meets one: its abstract socket in the same network namespace, its lock and socket files in
# a /tmp of its own, out of sight, and an auth cookie. "start" starts it, with a watcher of the
# key events that reach its root window (a CTest fixture around the rows); "check" then fails if
# a window or a key reached it, and stops both.
# Usage: tests/foreign_display.sh start|check DIR
set -euo pipefail
mode=$1 dir=$2
cookie() { od -An -N16 -tx1 /dev/urandom | tr -d ' \n'; }

if [ "$mode" = start ]; then
  rm -rf "$dir"
  mkdir -p "$dir"
  key=$(cookie)
  # Its own mount namespace, with a tmpfs on /tmp; unprivileged, in a user namespace of its own.
  # Its mounts are made private before the tmpfs, so that it never reaches the caller's /tmp: the
  # whole tree where / is a mount point, else /tmp (in a chroot, whose / is none).
  as=(--mount --propagation unchanged)
  [ "$(id -u)" -eq 0 ] || as+=(--map-root-user)
  # Its files are named from the folder, which stays the current one when the tmpfs covers /tmp
  # (the folder may lie below /tmp).
  cd "$dir"
  setsid unshare "${as[@]}" bash -euo pipefail -c '
    key=$1
    mount --make-rprivate / 2>/dev/null || mount --make-rprivate /tmp ||
      { echo "cannot make the mounts private here"; exit 1; }
    mount -t tmpfs tmpfs /tmp
    xauth -q -f server.auth add :0 . "$key"
    Xvfb -displayfd 3 -auth server.auth -nolisten tcp -noreset 3>number >xvfb.log 2>&1 &
    echo $! >xvfb.pid
    for _ in $(seq 100); do read -r n <number && break; sleep 0.05; done
    xauth -q -f client.auth add ":$n" . "$key"
    XAUTHORITY=client.auth DISPLAY=:$n xev -root -event keyboard >keys 2>&1 &
    echo $! >xev.pid
    sleep 0.5
    echo "$n" >ready
    wait
  ' start "$key" </dev/null >namespace.log 2>&1 &
  for _ in $(seq 200); do [ -s "$dir/ready" ] && break; sleep 0.05; done
  [ -s "$dir/ready" ] || { echo "the other server did not start"; cat "$dir"/*.log; exit 1; }
  echo "another's X server on :$(cat "$dir/ready"), with a cookie, its files out of sight"
  exit 0
fi

[ -s "$dir/ready" ] || { echo "no other server was started in $dir"; exit 1; }
n=$(cat "$dir/ready")
export XAUTHORITY=$dir/client.auth DISPLAY=:$n
failed=0
windows=$(xwininfo -root -children | grep -c '^ *0x' || true)
keys=$(grep -c '^KeyPress' "$dir/keys" || true)
echo "another's server on :$n: $windows windows, $keys key presses"
[ "$windows" -eq 0 ] || { echo "FAILED: a window reached another's server"; xwininfo -root -tree; failed=1; }
[ "$keys" -eq 0 ] || { echo "FAILED: keys reached another's server"; failed=1; }
kill "$(cat "$dir/xev.pid")" "$(cat "$dir/xvfb.pid")" 2>/dev/null || true
exit "$failed"
