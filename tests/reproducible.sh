#!/usr/bin/env bash
# A release artefact built again, in another folder and with another umask, time zone and locale,
# is the same to the byte as the one built in the usual tree: the Debian package (from the test
# tree), the Windows zip (from scripts/windows' tree) or the web zip (from scripts/web's). The
# second tree lies inside the first, on the same file system: CPack counts the folders' sizes on
# disk into the package's Installed-Size, and those differ between file systems (4 KiB a folder
# on ext4, less on tmpfs).
# Usage: tests/reproducible.sh deb|windows|web TREE
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=$1 first_tree=$2
source "$root/scripts/processes.sh"
source "$root/scripts/zip.sh"
tmp=$(mktemp -d "$first_tree/again.XXXXXX")
on_exit 'rm -rf "$tmp"'
cd "$root"

# build TREE: the artefact of this kind from a new build in TREE; prints its digest.
case $kind in
  deb)
    package() { # package TREE: its .deb, into TREE/out, emptied first (an earlier version's stays)
      rm -rf "$1/out"
      cpack --config "$1/CPackConfig.cmake" -G DEB -B "$1/out" >/dev/null 2>&1
      sha256sum <"$(ls "$1"/out/roessler_*.deb)" | cut -d' ' -f1
    }
    first() { package "$first_tree"; }
    build() {
      cmake --preset default -B "$1" >/dev/null
      cmake --build "$1" -j "$(nproc)" >/dev/null
      package "$1"
    } ;;
  windows | web)
    export NODE_PATH=/usr/share/nodejs # for emscripten's tools, as the web presets say
    first() { "${kind}_zip" "$first_tree"; } # packed again now, stamped as the second is
    target=roessler
    [ "$kind" = web ] && target=roessler_site # the program with the page and the worker
    build() {
      cmake --preset "$kind" -B "$1" >/dev/null
      cmake --build "$1" --target "$target" -j "$(nproc)" >/dev/null
      "${kind}_zip" "$1"
    } ;;
  *) echo "usage: tests/reproducible.sh deb|windows|web TREE" >&2; exit 2 ;;
esac

first=$(first)
# The web zip holds the whole site, with the readme that says how to serve it, as the docs list
# them: docs/web.md's table names the site's files, with H for a digest in a name, and the zip's
# readme (src/web/README.txt, "The files") names each with * for the digest. The names in the zip
# are shown with H in its place.
if [ "$kind" = web ]; then
  zip="$first_tree/roessler-$(tree_version "$first_tree")-web.zip"
  mapfile -t listing < <(
    python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip" |
      sed 's|^roessler-[^/]*-web/||; s/-[0-9a-f]\{12,16\}\./-H./' | LC_ALL=C sort)
  documented=$(sed -n '/^| file | what |$/,/^$/p' docs/web.md | grep -o '^| [^|]*' |
    grep -o '`[^`]*`' | tr -d '`' | LC_ALL=C sort | paste -sd' ')
  site=$(printf '%s\n' "${listing[@]}" | grep -v -x -e README.txt -e LICENSE | paste -sd' ')
  if [ "$site" != "$documented" ]; then
    echo "reproducible web: the zip's site is $site; docs/web.md's table lists $documented"
    exit 1
  fi
  mapfile -t patterns < <(sed -n '/^The files$/,$p' src/web/README.txt |
    sed -n 's/^    \([^ ].*[^ ]\)  .*/\1/p' | sed 's/, */\n/g')
  # The readme's names as patterns (page-*.js), and the zip's names matched against them.
  matches() { [[ $1 == $2 ]]; }
  for name in "${listing[@]}"; do
    found=""
    for pattern in "${patterns[@]}"; do matches "$name" "$pattern" && found=yes; done
    [ -n "$found" ] || { echo "reproducible web: the readme's files leave out $name"; exit 1; }
  done
  for pattern in "${patterns[@]}"; do
    found=""
    for name in "${listing[@]}"; do matches "$name" "$pattern" && found=yes; done
    [ -n "$found" ] ||
      { echo "reproducible web: the readme names $pattern, which the zip lacks"; exit 1; }
  done
fi
second=$(
  umask 077
  export TZ=Pacific/Kiritimati LC_ALL=C.UTF-8
  build "$tmp/second tree"
)
echo "$kind: first $first"
echo "$kind: again $second"
if [ "$first" = "$second" ]; then
  echo "reproducible $kind: the same bytes"
else
  echo "reproducible $kind: the bytes differ"
  exit 1
fi
