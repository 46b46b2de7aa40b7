#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root (no system install) and checks its
# files, its control fields, lintian's and hardening-check's verdicts, the desktop entry and
# AppStream data against their validators, and the unpacked viewer, started as the menu starts it,
# on an X server of its own.
# Usage: tests/package.sh BUILD_DIR VERSION APP_ID ICON_SIZE ...   (packaging/icons.cmake's list)
set -euo pipefail
build=$1 version=$2 id=$3
shift 3
icon_sizes=("$@")
source "$(dirname "$0")/../scripts/picture.sh"
tmp=$(mktemp -d)
on_exit 'rm -rf "$tmp"'
start_xvfb
failures=0
check() { # check WHAT GOT WANT
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAILED: $1: got '$2', want '$3'"; failures=$((failures + 1)); fi
}

# What an install puts below its prefix, and what the package holds below /usr: the same, but for
# the documents, which in the package are Debian's own (its copyright file and changelog).
want_files=("./bin/roessler" "./share/applications/$id.desktop")
for size in "${icon_sizes[@]}"; do
  want_files+=("./share/icons/hicolor/${size}x$size/apps/$id.png")
done
want_files+=("./share/man/man1/roessler.1.gz" "./share/metainfo/$id.metainfo.xml")
sorted() { printf '%s\n' "$@" | sort | tr '\n' ' '; }
want_install=$(sorted "${want_files[@]}" ./share/doc/roessler/LICENSE)
want_deb=$(sorted "${want_files[@]//.\//./usr/}" ./usr/share/doc/roessler/changelog.gz \
  ./usr/share/doc/roessler/copyright)

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
check "installed files" "$(cd "$tmp/prefix" && find . -type f | sort | tr '\n' ' ')" "$want_install"
check "installed licence" "$(cmp "$tmp/prefix/share/doc/roessler/LICENSE" "$(dirname "$0")/../LICENSE" && echo same)" same

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; exit 1; }
arch=$(dpkg --print-architecture)
deb="$tmp/out/roessler_${version}_${arch}.deb"
check "package file name" "$(cd "$tmp/out" && ls ./*.deb)" "./roessler_${version}_${arch}.deb"

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort | tr '\n' ' ')
check "files" "$files" "$want_deb"
check "Package" "$(dpkg-deb -f "$deb" Package)" roessler
check "Version" "$(dpkg-deb -f "$deb" Version)" "$version"
check "Architecture" "$(dpkg-deb -f "$deb" Architecture)" "$arch"
check "Maintainer" "$(dpkg-deb -f "$deb" Maintainer)" "roessler developers <maintainers@roessler.invalid>"
# Depends names the libraries that the README says the package needs, no more and no fewer.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | awk '{print $1}' | sort | xargs)
readme=$(sed -n '/^The package needs/,/which apt/p' "$(dirname "$0")/../README.md" | grep -o '`[^`]*`' |
  tr -d '`' | sort | xargs)
check "Depends, as the README lists it" "$depends" "$readme"
description=$(dpkg-deb -f "$deb" Description)
check "one-line description" "$(head -n 1 <<<"$description")" "viewer for one trajectory of the Roessler attractor"
check "long description" "$(( $(wc -l <<<"$description") > 3 ))" 1

# AppStream's validator, pedantic, must find in the package's data exactly what its version must
# find: the project has no homepage (AppStream 1.0 on, as on Debian 13: url-homepage-missing),
# and names its developer with the tag that 1.0 asks for, which earlier versions do not know
# (Debian 12's 0.16: unknown-tag developer). Each finding as its tag and what it names.
metainfo="$tmp/root/usr/share/metainfo/$id.metainfo.xml"
dpkg-deb -x "$deb" "$tmp/root"
appstream_version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
if dpkg --compare-versions "$appstream_version" ge 1.0; then
  want_findings="url-homepage-missing"
else
  want_findings="unknown-tag developer"
fi
appstream=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
  true # its status is checked through its findings
findings=$(sed -n 's/^[EWIP]: [^ ]* \(.*\)$/\1/p' <<<"$appstream" | sed 's/^\([^ ]*\) *$/\1/' | sort | xargs)
check "AppStream $appstream_version's findings, pedantic" "$findings" "$want_findings"
check "AppStream gives no error" "$(grep -c '^E:' <<<"$appstream")" 0

# lintian runs as root here, which it warns about on standard error; its tags go to standard output.
# Its caches go into the test's own folder: it leaves them behind in TMPDIR. Where AppStream's
# validator reports the missing homepage as a warning (1.0 on), lintian gives its one tag for any
# finding, appstream-metadata-validation-failed; that tag is left out here only when the findings
# are exactly those checked above, so that it hides no other.
lintian=$(TMPDIR=$tmp lintian --pedantic -I -E "$deb" 2>/dev/null)
if [ "$findings" = "$want_findings" ]; then
  lintian=$(grep -v '^W: roessler: appstream-metadata-validation-failed' <<<"$lintian" || true)
fi
check "lintian tags" "$lintian" ""

doc="$tmp/root/usr/share/doc/roessler"
check "copyright format" "$(head -n 1 "$doc/copyright")" \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
check "copyright licence" "$(grep -c '^License: Expat$' "$doc/copyright")" 2
zcat "$doc/changelog.gz" >"$tmp/changelog"
check "changelog version" "$(dpkg-parsechangelog -l "$tmp/changelog" -S Version)" "$version"
# Every library that the viewer names is one whose symbols it uses (ldd -u lists the others).
check "libraries linked but unused" "$(ldd -u -r "$tmp/root/usr/bin/roessler" 2>&1 | tail -n +2 | xargs)" ""
check "binary sections" "$(readelf -S -W "$tmp/root/usr/bin/roessler" | grep -c -E ' \.(comment|note) ')" 0
check "build ID kept" "$(readelf -n "$tmp/root/usr/bin/roessler" | grep -c 'Build ID')" 1
# The viewer's own X definitions stand in for Xlib's only while the dynamic linker can see them.
for symbol in XMapWindow XGetWindowProperty; do
  check "$symbol in the dynamic symbols" \
    "$(nm -D --defined-only "$tmp/root/usr/bin/roessler" | grep -c " T $symbol\$")" 1
done

# Every line that hardening-check can decide must say yes. Two it cannot give on Debian 12: stack
# clash probes are only emitted for frames over a page, which no function here has; and the CET
# marking (IBT, SHSTK) is dropped at link time because the C library's start-up objects lack it.
# For that one, the program's own objects must carry it on x86.
hc=$(hardening-check "$tmp/root/usr/bin/roessler" | tail -n +2 || true) # its status counts the CET line
for line in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
  "Read-only relocations" "Immediate binding"; do
  check "hardening: $line" "$(sed -n "s/^ $line: //p" <<<"$hc")" yes
done
clash=$(sed -n "s/^ Stack clash protection: //p" <<<"$hc")
check "hardening: stack clash (yes, or no large frame)" \
  "$(grep -c -E '^(yes|unknown, no -fstack-clash-protection instructions found)$' <<<"$clash")" 1
if [ "$(dpkg --print-architecture)" = amd64 ]; then
  objects=$(find "$build/CMakeFiles" -path '*/src/*.o' | sort)
  check "CET-marked objects" "$(for o in $objects; do readelf -n "$o" | grep -c 'x86 feature: IBT, SHSTK'; done | sort -u)" 1
fi

share="$tmp/root/usr/share"
check "desktop entry validates" "$(desktop-file-validate "$share/applications/$id.desktop" 2>&1)" ""
# No link that leads nowhere: the project has no web address yet, so no installed file names one.
check "web addresses of the project's in the installed files" "$(find "$tmp/prefix" -type f \
  -exec zgrep -lE '://[^ "<]*(roessler|\.invalid)' {} + | sed "s|$tmp/prefix||" | xargs)" ""
check "AppStream id" "$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$share/metainfo/$id.metainfo.xml")" "$id"
check "newest AppStream release" \
  "$(grep -m 1 -o '<release version="[^"]*"' "$share/metainfo/$id.metainfo.xml")" "<release version=\"$version\""
for png in "$share"/icons/hicolor/*/apps/"$id.png"; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  check "icon $size is that size" "$(pngtopnm "$png" | head -c 20 | sed -n 2p | tr ' ' x)" "$size"
done

check "manual page lints clean" "$(zcat "$tmp/root/usr/share/man/man1/roessler.1.gz" | groff -man -ww -z 2>&1)" ""
check "manual page names the command" "$(zcat "$tmp/root/usr/share/man/man1/roessler.1.gz" | grep -c '^roessler \\- ')" 1

bin="$tmp/root/usr/bin/roessler"
status=0
out=$("$bin" 30 </dev/null) || status=$?
check "c = 30 is refused" "$out" "c must be 2<c<20 !"
check "refusal status" "$status" 1

"$bin" 5 </dev/null >"$tmp/out.txt" &
viewer=$!
kill_on_exit viewer
window=$(timeout 120 xdotool search --sync --onlyvisible --classname '^roessler$' | head -n 1)
check "window size" "$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')" 800x600
xdotool windowfocus --sync "$window" key q
status=0
reap viewer || status=$?
check "quit status" "$status" 0
check "parameter line" "$(head -n 1 "$tmp/out.txt")" "a=0.20 b=0.20 c= 5.00"

# The menu's "Chaos" action, started as a desktop starts it: its own Exec line, with the unpacked
# package first in PATH; its picture shows the attractor.
exec_line=$(sed -n '/^\[Desktop Action chaos\]/,/^\[/s/^Exec=//p' "$share/applications/$id.desktop")
check "chaos action's Exec line" "$exec_line" "roessler 5.7"
read -r -a command <<<"$exec_line"
status=0
PATH="$tmp/root/usr/bin:$PATH" save_picture "$tmp/action.png" "${command[@]}" </dev/null || status=$?
check "chaos action's status" "$status" 0
check "chaos action's picture shows the attractor" \
  "$([ -s "$tmp/action.png" ] && [ "$(pngtopnm "$tmp/action.png" | ppmhist -noheader | wc -l)" -gt 100 ] && echo yes)" yes

# The menu as a desktop launches it: GLib's own launcher (Gio.DesktopAppInfo, which GNOME's and
# other shells call; GLib 2.86 deprecates it for GioUnix's, which Debian 13's 2.84 does not give
# as an object yet, hence Gio's with its deprecation unsaid) starts the entry and each action,
# with the unpacked viewer in PATH and no terminal there at all, or only Debian's
# x-terminal-emulator (xterm here), a name GLib does not know, or xterm too, which GLib knows.
# None needs a terminal that GLib must find; none leaves a terminal behind; the c chooser's
# terminal keeps a refusal until Enter.
launch_bin="$tmp/launch-bin"
mkdir -p "$launch_bin"
ln -s "$tmp/root/usr/bin/roessler" "$launch_bin/roessler"
launch() { # launch ACTION OUTPUT: the entry itself when ACTION is empty; its output into OUTPUT
  PATH="$launch_bin" /usr/bin/python3 -c '
import sys, warnings, gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
warnings.simplefilter("ignore", gi.PyGIDeprecationWarning)
app = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
app.launch_action(sys.argv[2], None) if sys.argv[2] else app.launch([], None)' \
    "$share/applications/$id.desktop" "$1" >"$2" 2>&1
}
# await WHAT COMMAND: waits up to 60 s for COMMAND's output to be non-empty; prints it.
await() {
  local found=""
  for _ in $(seq 600); do
    found=$(eval "$2" 2>/dev/null | head -n 1)
    [ -n "$found" ] && break
    sleep 0.1
  done
  [ -n "$found" ] || echo "no $1 in 60 s" >&2
  echo "$found"
}
# gone COMMAND: waits up to 60 s for COMMAND's output to be empty; "gone" when it is.
gone() {
  for _ in $(seq 600); do
    [ -z "$(eval "$1" 2>/dev/null)" ] && { echo gone; return; }
    sleep 0.1
  done
}
viewers="xdotool search --onlyvisible --classname '^roessler$'"
terminals="xdotool search --onlyvisible --class '^XTerm$'"
# The entry itself, then each action of packaging/gallery.txt's menu rows.
entries=(":5.70")
while read -r value action _; do
  entries+=("$action:$(printf '%.2f' "$value")")
done < <(awk '/^[0-9]/ && $2 != "-"' "$(dirname "$0")/../packaging/gallery.txt")
for entry in "${entries[@]}"; do
  action=${entry%%:*} c=${entry#*:}
  launch "$action" "$tmp/launched.txt"
  window=$(await "viewer of '${action:-the entry}'" "$viewers")
  check "'${action:-the entry}' launched by GLib with no terminal: its c" \
    "$(head -n 1 "$tmp/launched.txt")" "a=0.20 b=0.20 c=$(printf '%5s' "$c")"
  [ -n "$window" ] && xdotool windowfocus --sync "$window" key q
  check "'${action:-the entry}' ends on q" "$(gone "$viewers")" gone
  check "'${action:-the entry}' leaves no terminal" "$(eval "$terminals")" ""
done
check "the c chooser's Exec line" \
  "$(sed -n '/^\[Desktop Action choose\]/,/^\[/s/^Exec=//p' "$share/applications/$id.desktop")" \
  "x-terminal-emulator -e env ROESSLER_PAUSE_ON_FAILURE=1 roessler"
ln -s /usr/bin/xterm "$launch_bin/x-terminal-emulator"
ln -s /usr/bin/env "$launch_bin/env" # in every desktop's PATH
# In a terminal that GLib does not know: 30 is refused, and the terminal stays until Enter.
launch choose "$tmp/launched.txt"
terminal=$(await "terminal" "$terminals")
xdotool windowfocus --sync "$terminal" type --delay 50 30
xdotool key Return
sleep 1
check "the c chooser keeps a refusal on screen" "$(eval "$terminals")" "$terminal"
check "and draws nothing" "$(eval "$viewers")" ""
xdotool windowfocus --sync "$terminal" key Return
check "Enter closes the c chooser's terminal" "$(gone "$terminals")" gone
# With xterm, which GLib knows, in PATH too: 5.7 draws, and q ends the viewer and its terminal.
ln -s /usr/bin/xterm "$launch_bin/xterm"
launch choose "$tmp/launched.txt"
terminal=$(await "terminal" "$terminals")
xdotool windowfocus --sync "$terminal" type --delay 50 5.7
xdotool key Return
window=$(await "viewer from the c chooser" "$viewers")
[ -n "$window" ] && xdotool windowfocus --sync "$window" key q
check "the c chooser's viewer ends on q" "$(gone "$viewers")" gone
check "and its terminal with it" "$(gone "$terminals")" gone

echo "package: $failures failed"
[ "$failures" -eq 0 ]
