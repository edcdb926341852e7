#!/usr/bin/env bash
# The README's plain build on a machine without GoogleTest: the configure
# goes through, says that the tests are left out and makes none of them; one
# that insists on the tests stops, naming GoogleTest.
#   plain-build-test.sh <cmake> <source folder>
set -euo pipefail
cmake=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# CMake's own switch makes GoogleTest unfindable, as on a machine without it.
if ! "$cmake" -S "$source" -B "$work/plain" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work/plain.log" 2>&1; then
  fail "the configure without GoogleTest stopped:"; tail -n 20 "$work/plain.log"
fi
grep -q "GoogleTest is not installed: the tests are not built" "$work/plain.log" || fail "the configure did not say the tests are left out"
[ -e "$work/plain/tests" ] && fail "the configure without GoogleTest made the tests"
if "$cmake" -S "$source" -B "$work/insisting" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DTW_BUILD_TESTS=ON \
    >"$work/insisting.log" 2>&1; then
  fail "the configure that insists on the tests went through without GoogleTest"
fi
grep -q "GTest" "$work/insisting.log" || fail "the configure that insists on the tests did not name GoogleTest"

if [ "$failures" -gt 0 ]; then
  echo "plain-build-test: $failures failure(s)"
  exit 1
fi
echo "plain-build-test: without GoogleTest the plain build leaves the tests out, and says so"
