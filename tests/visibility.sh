#!/usr/bin/env bash
# The viewer built as a packager may build it, with -fvisibility=hidden: its own X definitions
# must still be in its dynamic symbols, so that the window still gets its class and icon from the
# viewer.   Usage: tests/visibility.sh SOURCE_DIR
set -euo pipefail
src=$1
source "$src/scripts/processes.sh"
tmp=$(mktemp -d)
on_exit 'rm -rf "$tmp"'

# Its own tree, built as scripts/run builds its own.
root=$src
source "$src/scripts/tree.sh"
build_tree visibility "$src/build-visibility"
viewer_bin="$src/build-visibility/roessler"
failed=0
for symbol in XMapWindow XGetWindowProperty; do
  if nm -D --defined-only "$viewer_bin" | grep -q " T $symbol\$"; then
    echo "ok: $symbol exported"
  else
    echo "FAILED: $symbol is not in the dynamic symbols"
    failed=1
  fi
done

start_xvfb
"$viewer_bin" 5 >/dev/null &
viewer=$!
kill_on_exit viewer
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Roessler attrractor' | head -n 1)
class=$(xprop -id "$window" WM_CLASS)
xdotool windowfocus --sync "$window" key q
reap viewer || true
if [ "$class" = 'WM_CLASS(STRING) = "roessler", "Roessler"' ]; then
  echo "ok: the window's class"
else
  echo "FAILED: the window's class: $class"
  failed=1
fi
exit "$failed"
