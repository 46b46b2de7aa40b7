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
# The web zip holds the whole site, with the readme that says how to serve it; the files named
# after their content are shown with H for their digest.
if [ "$kind" = web ]; then
  listing=$(python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' \
    "$first_tree/roessler-$(tree_version "$first_tree")-web.zip" |
    sed 's|^roessler-[^/]*-web/||; s/-[0-9a-f]\{12,16\}\./-H./' | LC_ALL=C sort | paste -sd' ')
  want="LICENSE README.txt index.html manifest.webmanifest page-H.css page-H.js roessler-128.png"
  want+=" roessler-16.png roessler-256.png roessler-32.png roessler-512.png roessler-H.js"
  want+=" service-worker-H.js"
  if [ "$listing" != "$want" ]; then
    echo "reproducible web: the zip holds $listing; want $want"
    exit 1
  fi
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
