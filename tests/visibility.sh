#!/usr/bin/env bash
# The viewer built as a packager may build it, with -fvisibility=hidden: its own X definitions
# must still be in its dynamic symbols, so that the window still gets its class and icon from the
# viewer.   Usage: tests/visibility.sh SOURCE_DIR TREE   (TREE: the test's own, in the test tree)
set -euo pipefail
src=$1 tree=$2
source "$src/scripts/processes.sh"

# Its own tree, configured with the preset and built again on each run.
cd "$src"
cmake --preset visibility -B "$tree" >"$tree.log" 2>&1 &&
  cmake --build "$tree" --target roessler >>"$tree.log" 2>&1 || { cat "$tree.log"; exit 1; }
viewer_bin="$tree/roessler"
failed=0
for symbol in XMapWindow XGetWindowProperty; do
  if grep -q " T $symbol\$" <<<"$(nm -D --defined-only "$viewer_bin")"; then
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
