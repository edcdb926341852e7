#!/usr/bin/env bash
# scripts/check-format.sh on a throwaway repository with the tree's
# .clang-format: a file laid out by it passes; a committed file and an
# untracked one laid out otherwise fail, each named. Given files, it checks
# those alone, passes over what is not C++ and refuses a file not there. In a
# copy without git it checks every file outside the build folders.
#   check-format-test.sh <scripts/check-format.sh> <.clang-format>
set -euo pipefail
check=$(realpath "$1")
style=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
cd "$work"
git init --quiet
git config user.email test@localhost
git config user.name test
cp "$style" .clang-format
mkdir -p engine tools
cat >engine/Laid.cpp <<'CPP'
#include "engine/Laid.h"

namespace {

int Twice(int value)
{
    if (value > 0)
        return value * 2;
    return 0;
}

}  // namespace
CPP
git add -A
git commit --quiet -m "a file laid out as the rules say"
if ! "$check" -C "$work" >out 2>&1; then
  echo "FAIL: a file laid out by the rules was refused:"; cat out
  failures=$((failures + 1))
fi

printf 'namespace artgen {\nint Twice(int value) {\n  return value * 2;\n}\n}\n' >tools/Other.cpp
git add tools/Other.cpp
git commit --quiet -m "a file in another style"
printf 'int  Loose( int a ){return a;}\n' >engine/Untracked.cpp
if "$check" -C "$work" >out 2>&1; then
  echo "FAIL: files in another style passed:"; cat out
  failures=$((failures + 1))
fi
for file in tools/Other.cpp engine/Untracked.cpp; do
  grep -q "^$file: not laid out" out || { echo "FAIL: $file was not named:"; cat out; failures=$((failures + 1)); }
done
grep -q "^engine/Laid.cpp" out && { echo "FAIL: the file laid out by the rules was named:"; cat out; failures=$((failures + 1)); }

# Files named: only they are checked, wherever the command runs from.
cd /
if ! "$check" "$work/engine/Laid.cpp" >"$work/out" 2>&1; then
  echo "FAIL: a file laid out by the rules, named alone, was refused:"; cat "$work/out"
  failures=$((failures + 1))
fi
status=0
"$check" "$work/engine/Laid.cpp" "$work/engine/Untracked.cpp" "$work/.clang-format" >"$work/out" 2>&1 || status=$?
if [ "$status" -ne 1 ] || ! grep -q "^$work/engine/Untracked.cpp: not laid out" "$work/out" ||
    grep -q -e "Other.cpp" -e "Laid.cpp:" -e "clang-format:" "$work/out"; then
  echo "FAIL: of the files named, the one laid out otherwise was not the only one named (exit $status):"; cat "$work/out"
  failures=$((failures + 1))
fi
status=0
"$check" "$work/engine/Missing.cpp" >"$work/out" 2>&1 || status=$?
if [ "$status" -ne 2 ] || ! grep -q "Missing.cpp is not a file" "$work/out"; then
  echo "FAIL: a file that is not there was not refused (exit $status):"; cat "$work/out"
  failures=$((failures + 1))
fi

# A copy of the tree without git's records (an exported tarball): every C++
# file of it is checked, a build folder's left alone.
copy=$(mktemp -d)
trap 'rm -rf "$work" "$copy"' EXIT
mkdir -p "$copy/build/gen"
cp -r "$work/engine" "$work/tools" "$work/.clang-format" "$copy/"
cp "$work/engine/Untracked.cpp" "$copy/build/gen/Made.cpp"
status=0
"$check" -C "$copy" >"$work/out" 2>&1 || status=$?
if [ "$status" -ne 1 ] || ! grep -q "^tools/Other.cpp: not laid out" "$work/out" ||
    ! grep -q "^engine/Untracked.cpp: not laid out" "$work/out" || grep -q -e "Made.cpp" -e "Laid.cpp:" "$work/out"; then
  echo "FAIL: in a copy without git, the files laid out otherwise were not the ones named (exit $status):"
  cat "$work/out"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "check-format-test: passed"
