# Sourced by scripts/windows, scripts/web and the reproducibility test: the release zips, the same
# bytes from the same commit whatever the clock, time zone or umask of the build.
#   windows_zip TREE    TREE/roessler-<version>-windows-x86_64.zip: the exe, the readme that the
#                       build wrote, the licence (the text files with CRLF line ends)
#   web_zip TREE        TREE/roessler-<version>-web.zip: the site (TREE/site/, the files that the
#                       build listed in TREE/site-files.txt), the readme, the licence
# Each prints the zip's SHA-256. The helpers under them:
#   release_epoch BUILD      the time to stamp: SOURCE_DATE_EPOCH, the last commit's, or the changelog's
#   pack_zip FOLDER NAME EPOCH FILE...   FOLDER/NAME.zip with the files in NAME/; prints its SHA-256

# The zips are packed inside $(...): a failing step there must fail the script too.
shopt -s inherit_errexit

release_epoch() {
  local epoch
  epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null ||
    dpkg-parsechangelog -l "$1/changelog" -S Timestamp)}
  [[ $epoch =~ ^[0-9]+$ ]] || { echo "zip: no time to stamp the zip with" >&2; return 1; }
  echo "$epoch"
}

pack_zip() {
  local folder=$1 name=$2 epoch=$3 f members=()
  shift 3
  local stage="$folder/zip/$name"
  rm -rf "$folder/zip" "${folder:?}/$name.zip"
  mkdir -p "$stage"
  cp "$@" "$stage/"
  chmod 755 "$stage"
  for f in "$@"; do
    members+=("$name/$(basename "$f")")
    case $f in
      *.exe) chmod 755 "$stage/$(basename "$f")" ;;
      *) chmod 644 "$stage/$(basename "$f")" ;;
    esac
  done
  TZ=UTC touch -d "@$epoch" "$stage" "$stage"/*
  (cd "$folder/zip" && TZ=UTC zip -X -q -D "../$name.zip" "${members[@]}")
  sha256sum <"$folder/$name.zip" | cut -d' ' -f1
}

# The version that a build tree was configured with.
tree_version() {
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}

# The text files as Windows reads them: CRLF line ends, and a .txt name that a double-click opens.
windows_zip() {
  local epoch text="$1/windows-text"
  epoch=$(release_epoch "$1")
  rm -rf "$text"
  mkdir -p "$text"
  sed 's/$/\r/' "$1/README.txt" >"$text/README.txt"
  sed 's/$/\r/' "$root/LICENSE" >"$text/LICENSE.txt"
  pack_zip "$1" "roessler-$(tree_version "$1")-windows-x86_64" "$epoch" "$1/roessler.exe" \
    "$text/README.txt" "$text/LICENSE.txt"
}

# The site's files as the build listed them, in an order that no locale changes.
web_zip() {
  local epoch files
  epoch=$(release_epoch "$1")
  mapfile -t files < <(LC_ALL=C sort "$1/site-files.txt" | sed "s|^|$1/site/|")
  pack_zip "$1" "roessler-$(tree_version "$1")-web" "$epoch" "${files[@]}" \
    "$root/src/web/README.txt" "$root/LICENSE"
}
