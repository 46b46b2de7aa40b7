#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) and cppcheck over the program's own sources; fails on any
# finding. Suppressions are inline, each with its reason.   Usage: tests/lint.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# Committed or not: a new file is linted before it is committed.
sources=$(git ls-files -co --exclude-standard 'src/*.cpp' 2>/dev/null || find src -name '*.cpp')

status=0
out=$(clang-tidy -p "$build" --quiet $sources 2>&1) || status=$?
if [ "$status" -ne 0 ]; then
  grep -v -E '^[0-9]+ warnings? generated\.$' <<<"$out"
  echo "lint: clang-tidy found the above"
  exit 1
fi
echo "clang-tidy: clean"

cppcheck --enable=warning,style,performance,portability --std=c++17 --inline-suppr --quiet \
  --error-exitcode=1 -I src src
echo "cppcheck: clean"
