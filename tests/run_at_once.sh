#!/usr/bin/env bash
# scripts/run started seven times at once with no display, from a copy of the checkout with no build
# tree yet, as users might: five in folders of their own, two in one folder. Each must configure
# and build under the lock, run the viewer on a private X server and save a picture of its own
# (the two in one folder, roessler.png and roessler-2.png).
# Usage: tests/run_at_once.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/processes.sh"
tmp=$(mktemp -d)
on_exit 'rm -rf "$tmp"'
mkdir "$tmp/src" "$tmp/shared"
tar -C "$root" --exclude=./.git --exclude='./build*' --exclude=./tests/web/node_modules -cf - . |
  tar -C "$tmp/src" -xf -

folders=(1 2 3 4 5 shared shared)
pids=()
for i in "${!folders[@]}"; do
  mkdir -p "$tmp/${folders[i]}"
  (cd "$tmp/${folders[i]}" && exec env -u DISPLAY "$tmp/src/scripts/run" 5.7 >"$tmp/out-$i.txt" 2>&1) &
  pids+=($!)
done
failed=0
for i in "${!folders[@]}"; do
  status=0
  wait "${pids[i]}" || status=$?
  png=$(sed -n 's/^Saved the window.s picture as //p' "$tmp/out-$i.txt")
  colours=0
  [ -s "$png" ] && colours=$(pngtopnm "$png" | ppmhist -noheader | wc -l)
  echo "run $i in ${folders[i]}: status $status, $(sed -n 's/^No display: running on a private Xvfb (\(.*\))\.$/display \1/p' "$tmp/out-$i.txt"), ${png#"$tmp/"}, $colours colours"
  if [ "$status" -ne 0 ] || [ "$colours" -le 100 ]; then
    failed=$((failed + 1))
    cat "$tmp/out-$i.txt"
  fi
done
pictures=$(sed -n 's/^Saved the window.s picture as //p' "$tmp"/out-*.txt | sort -u | wc -l)
echo "distinct pictures: $pictures"
[ "$pictures" -eq 7 ] || failed=$((failed + 1))
echo "run at once: $((7 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
