#!/usr/bin/env bash
# scripts/run started seven times at once with no display, from a copy of the checkout with no build
# tree yet, as users might: five in folders of their own, two in one folder. Each must configure
# and build under the lock, run the viewer on a private X server and save a picture of its own
# (the two in one folder, roessler.png and roessler-2.png). Then the user's other commands in that
# copy: scripts/run --help and --version answer with no X server, and scripts/gallery saves its
# picture in the user's folder, leaving the checkout's docs as they were.
# Usage: tests/run_at_once.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/processes.sh"
tmp=$(mktemp -d)
on_exit 'rm -rf "$tmp"'
mkdir "$tmp/src" "$tmp/shared"
# The checkout's entries by name, not "." itself: a test beside this one may make a build tree
# in the checkout meanwhile, and tar fails on a folder that changes as it reads it.
mapfile -t entries < <(cd "$root" && find . -mindepth 1 -maxdepth 1 -not -name .git -not -name 'build*')
tar -C "$root" --exclude=./tests/web/node_modules -cf - "${entries[@]}" | tar -C "$tmp/src" -xf -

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

rows=${#folders[@]} # a row for each run above
check() { # check WHAT GOT WANT
  rows=$((rows + 1))
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAILED: $1: got '$2', want '$3'"; failed=$((failed + 1)); fi
}
for option in --help --version; do
  out=$(cd "$tmp/1" && env -u DISPLAY "$tmp/src/scripts/run" "$option" 2>&1) || true
  check "scripts/run $option starts no X server" "$(grep -c 'private Xvfb' <<<"$out")" 0
  check "scripts/run $option answers" "$(head -n 1 <<<"$out" | cut -d' ' -f1)" \
    "$([ "$option" = --help ] && echo Usage: || echo roessler)"
done
mkdir "$tmp/gallery"
(cd "$tmp/gallery" && env -u DISPLAY "$tmp/src/scripts/gallery" >"$tmp/gallery.txt" 2>&1) ||
  cat "$tmp/gallery.txt"
check "scripts/gallery saves gallery.png in the user's folder" \
  "$([ -s "$tmp/gallery/gallery.png" ] && pngtopnm "$tmp/gallery/gallery.png" | head -c 20 | sed -n 2p)" \
  "1600 672"
check "and leaves the checkout's copy as it was" \
  "$(cmp -s "$root/docs/gallery.png" "$tmp/src/docs/gallery.png" && echo same)" same
check "and nothing else in the checkout" \
  "$(find "$tmp/src" -newer "$tmp/gallery.txt" -not -path "$tmp/src/build*" | head -n 3)" ""
echo "run at once: $((rows - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
