#!/usr/bin/env bash
# The committed icons are what scripts/icon draws: drawn again into a temporary folder with the
# test build's icon tool, every PNG must hold the same pixels (decoded: the compressor's bytes may
# differ between versions of libpng and zlib), and the window's icon must be the same to the byte.
#   Usage: tests/icon.sh TOOL
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/processes.sh"
tmp=$(mktemp -d)
on_exit 'rm -rf "$tmp"'

"$root/scripts/icon" "$1" "$tmp" >/dev/null
failed=0
files=(packaging/icons/roessler-{16,24,32,48,64,128,256,512}.png src/x11/icon_pixels.inc)
for file in "${files[@]}"; do
  decode=cat
  [[ $file == *.png ]] && decode=pngtopnm
  drawn=$($decode <"$tmp/$file" | sha256sum | cut -d' ' -f1)
  committed=$($decode <"$root/$file" | sha256sum | cut -d' ' -f1)
  echo "$file: drawn $drawn, committed $committed"
  [ "$drawn" = "$committed" ] || failed=$((failed + 1))
done
echo "icon: $((${#files[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
