#!/usr/bin/env bash
# Five scripts/run started at once with no display, each in a folder of its own, as five users
# might: each must take a private X server of its own and save its own picture.
# Usage: tests/run_at_once.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/xvfb.sh"
tmp=$(mktemp -d)
on_exit 'rm -rf "$tmp"'

# Built once first, so that the five share a finished build.
(cd "$tmp" && env -u DISPLAY "$root/scripts/run" --version >/dev/null)
pids=()
for i in 1 2 3 4 5; do
  mkdir "$tmp/$i"
  (cd "$tmp/$i" && exec env -u DISPLAY "$root/scripts/run" 5.7 >out.txt 2>&1) &
  pids+=($!)
done
passed=0 failed=0
for i in 1 2 3 4 5; do
  status=0
  wait "${pids[i - 1]}" || status=$?
  colours=0
  [ -s "$tmp/$i/roessler.png" ] && colours=$(pngtopnm "$tmp/$i/roessler.png" | ppmhist -noheader | wc -l)
  echo "run $i: status $status, $(sed -n 's/^No display: running on a private Xvfb (\(.*\))\.$/display \1/p' "$tmp/$i/out.txt"), $colours colours"
  if [ "$status" -eq 0 ] && [ "$colours" -gt 100 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    cat "$tmp/$i/out.txt"
  fi
done
displays=$(sed -n 's/^No display: running on a private Xvfb (\(.*\))\.$/\1/p' "$tmp"/*/out.txt | sort -u | wc -l)
echo "distinct displays: $displays"
[ "$displays" -eq 5 ] || failed=$((failed + 1))
echo "run at once: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
