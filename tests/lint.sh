#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) and cppcheck over the program's own sources; fails on any
# finding. Suppressions are inline, each with its reason.   Usage: tests/lint.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# Committed or not: a new file is linted before it is committed. The web's and Windows' own files
# are read against their platform's headers (emscripten's, mingw-w64's), as their compilers read
# them.
sources=$(git ls-files -co --exclude-standard 'src/*.cpp' 2>/dev/null || find src -name '*.cpp')
native=$(grep -v -E '^src/(web|windows)/' <<<"$sources")
web=$(grep '^src/web/' <<<"$sources")
windows=$(grep '^src/windows/' <<<"$sources")
# emscripten's headers are in its cache's sysroot, which Debian's package fills on install up to
# emscripten 3 and the first build fills from then on (the suite lints after the web build).
sysroot=$(em-config CACHE 2>/dev/null || echo /usr/share/emscripten/cache)/sysroot
[ -d "$sysroot" ] ||
  { echo "lint: emscripten's headers are missing in $sysroot (Debian package emscripten, then scripts/web)"; exit 1; }
mingw=$(ls -d /usr/lib/gcc/x86_64-w64-mingw32/*-posix/include/c++ 2>/dev/null | head -n 1)
[ -n "$mingw" ] ||
  { echo "lint: mingw-w64's headers are missing (Debian package g++-mingw-w64-x86-64-posix)"; exit 1; }

# For the wasm target, clang-tidy takes the program state's extern declarations (no initialiser,
# defined in src/shell/state.cpp) for variables dynamically initialised in a header; for the
# native target it does not.
web_checks=(-checks=-bugprone-dynamic-static-initializers)
status=0
out=$(clang-tidy -p "$build" --quiet $native 2>&1 &&
  clang-tidy --quiet $web "${web_checks[@]}" -- -std=c++17 -Isrc --target=wasm32-unknown-emscripten \
    --sysroot="$sysroot" -D__EMSCRIPTEN__ 2>&1 &&
  clang-tidy --quiet $windows -- -std=c++17 -Isrc --target=x86_64-w64-mingw32 -isystem "$mingw" \
    -isystem "$mingw/x86_64-w64-mingw32" 2>&1) || status=$?
if [ "$status" -ne 0 ]; then
  grep -v -E '^[0-9]+ warnings? generated\.$' <<<"$out"
  echo "lint: clang-tidy found the above"
  exit 1
fi
echo "clang-tidy: clean"

# Every branch analysed, where cppcheck can be asked to (2.11 on: by default it gives up on long
# functions, and says so in an information line, which is no finding).
exhaustive=()
grep -q -- '--check-level' <<<"$(cppcheck --help)" && exhaustive=(--check-level=exhaustive)
cppcheck --enable=warning,style,performance,portability --std=c++17 --inline-suppr --quiet \
  "${exhaustive[@]}" --error-exitcode=1 -I src src
echo "cppcheck: clean"
