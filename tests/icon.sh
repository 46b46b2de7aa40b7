#!/usr/bin/env bash
# The committed icons are what scripts/icon draws: drawn again into a temporary folder with the
# test build's icon tool, every PNG must hold the same pixels (decoded: the compressor's bytes may
# differ between versions of libpng and zlib), and the window's icon must be the same to the byte.
#   Usage: tests/icon.sh TOOL SIZE ...   (the sizes drawn, packaging/icons.cmake's list)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/processes.sh"
tmp=$(mktemp -d)
on_exit 'rm -rf "$tmp"'

tool=$1
shift
"$root/scripts/icon" "$tool" "$tmp" >/dev/null
failed=0
files=(src/x11/icon_pixels.inc)
for size in "$@"; do files+=("packaging/icons/roessler-$size.png"); done
for file in "${files[@]}"; do
  decode=cat
  [[ $file == *.png ]] && decode=pngtopnm
  drawn=$($decode <"$tmp/$file" | sha256sum | cut -d' ' -f1)
  committed=$($decode <"$root/$file" | sha256sum | cut -d' ' -f1)
  echo "$file: drawn $drawn, committed $committed"
  [ "$drawn" = "$committed" ] || failed=$((failed + 1))
done
# And no committed icon beyond those drawn.
names() { (cd "$1/packaging/icons" && ls roessler-*.png); }
if [ "$(names "$tmp")" = "$(names "$root")" ]; then
  echo "packaging/icons: no icon beyond those drawn"
else
  echo "packaging/icons holds $(names "$root" | xargs); drawn: $(names "$tmp" | xargs)"
  failed=$((failed + 1))
fi
echo "icon: $failed failed"
[ "$failed" -eq 0 ]
