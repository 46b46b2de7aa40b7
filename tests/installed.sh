#!/usr/bin/env bash
# The installed viewer as a distribution's installed-package test (an autopkgtest) meets it, on
# the display it is given: its first picture shows the attractor, r draws another, q ends it with
# status 0 and nothing on standard error; c = 30 is refused with its message and status 1.
# Usage: xvfb-run -a tests/installed.sh [VIEWER]   (VIEWER: roessler on PATH unless named)
# Needs, beside the viewer: xdotool, x11-apps (xwd) and netpbm.
set -euo pipefail
source "$(dirname "$0")/../scripts/processes.sh"
viewer=${1:-roessler}
[ -n "${DISPLAY:-}" ] || { echo "tests/installed.sh: no DISPLAY (run it under xvfb-run -a)" >&2; exit 2; }
tmp=$(mktemp -d)
on_exit 'rm -rf "$tmp"'
failed=0 rows=0
check() { # check WHAT GOT WANT
  rows=$((rows + 1))
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAILED: $1: got '$2', want '$3'"; failed=$((failed + 1)); fi
}
# picture WINDOW: the window's picture once two screenshots a little apart agree and show more
# than black (within 30 s), as the digest of its pixels and its count of colours.
picture() {
  local prev="" cur colours
  for _ in $(seq 150); do
    xwd -silent -id "$1" | xwdtopnm 2>/dev/null >"$tmp/shot.ppm"
    cur=$(md5sum <"$tmp/shot.ppm" | cut -d' ' -f1)
    colours=$(ppmhist -noheader <"$tmp/shot.ppm" | wc -l)
    [ "$cur" = "$prev" ] && [ "$colours" -gt 1 ] && break
    prev=$cur
    sleep 0.2
  done
  echo "$cur $colours"
}

status=0
"$viewer" 30 </dev/null >"$tmp/refused.out" 2>"$tmp/refused.err" || status=$?
check "c = 30 is refused" "$(cat "$tmp/refused.out")" "c must be 2<c<20 !"
check "with status 1" "$status" 1
check "and nothing on standard error" "$(cat "$tmp/refused.err")" ""

"$viewer" 5.7 </dev/null >"$tmp/out" 2>"$tmp/err" &
viewer_pid=$!
kill_on_exit viewer_pid
window=$(timeout 120 xdotool search --sync --onlyvisible --classname '^roessler$' | head -n 1) || true
check "a window" "$([ -n "$window" ] && echo yes)" yes
if [ -n "$window" ]; then
  read -r first colours < <(picture "$window")
  check "the first picture shows the attractor (over 100 colours)" "$((colours > 100))" 1
  xdotool windowfocus --sync "$window" key r
  for _ in $(seq 50); do
    read -r second colours < <(picture "$window")
    [ "$second" != "$first" ] && break
  done
  check "r draws another trajectory" "$([ "$second" != "$first" ] && echo yes)" yes
  check "and it shows the attractor too" "$((colours > 100))" 1
  xdotool windowfocus --sync "$window" key q
else
  kill "$viewer_pid" 2>/dev/null || true
fi
status=0
reap viewer_pid || status=$?
check "q ends it with status 0" "$status" 0
check "its parameter line" "$(head -n 1 "$tmp/out")" "a=0.20 b=0.20 c= 5.70"
check "nothing on standard error" "$(cat "$tmp/err")" ""
echo "installed: $((rows - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
