#!/usr/bin/env bash
# Runs the real viewer under valgrind's memcheck on an X server of its own: c = 5.7, a burst of
# 50 arrow presses, r, R and 20 more arrows (50 ms apart, so that they fold into few passes), then
# keys spaced out, each after the pass of the one before (the window's picture changed), then q.
# Fails on any invalid read or write or use of an uninitialised value outside
# tests/valgrind.supp.   Usage: tests/memcheck.sh VIEWER
set -euo pipefail
viewer=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../scripts/processes.sh"
log=$(mktemp)
on_exit 'rm -f "$log"'
start_xvfb

# Mesa's rasteriser in threads of its own, as on a machine of two cores or more, whatever this
# one has: on one CPU llvmpipe draws in the main thread, where the suppression of its reads of
# memory it allocated itself (which names its worker threads) would not apply.
LP_NUM_THREADS=2 valgrind --tool=memcheck --error-exitcode=3 --leak-check=no --track-origins=yes \
  --suppressions="$here/valgrind.supp" --log-file="$log" "$viewer" 5.7 >/dev/null &
pid=$!
kill_on_exit pid
window=$(timeout 180 xdotool search --sync --onlyvisible --classname '^roessler$' | head -n 1)
keys=()
for i in $(seq 50); do keys+=("$( [ $((i % 4)) -lt 2 ] && echo Left || echo Down)"); done
keys+=(r R)
for i in $(seq 20); do keys+=("$( [ $((i % 2)) -eq 0 ] && echo Right || echo Up)"); done
xdotool windowfocus --sync "$window" key --delay 50 "${keys[@]}"
# picture: the digest of the window's pixels.
picture() { xwd -silent -id "$window" | md5sum; }
spaced_keys=(Left Up Right Down r Left Left Up)
spaced=0
for key in "${spaced_keys[@]}"; do
  before=$(picture)
  xdotool key "$key"
  for _ in $(seq 600); do
    sleep 0.2
    [ "$(picture)" != "$before" ] && { spaced=$((spaced + 1)); break; }
  done
done
echo "spaced keys, each with a pass of its own: $spaced of ${#spaced_keys[@]}"
xdotool key --delay 50 q
status=0
reap pid || status=$?
grep -E 'ERROR SUMMARY' "$log" | sed 's/^==[0-9]*== //'
if [ "$status" -ne 0 ] || [ "$spaced" -ne ${#spaced_keys[@]} ]; then
  cat "$log"
  echo "memcheck: the viewer ended with status $status"
  exit 1
fi
