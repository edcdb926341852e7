#!/usr/bin/env bash
# cmake/CheckEverySourceBuilt.cmake on a small project laid out as ours is:
# one folder that takes every file it holds, one that lists its files, and a
# file an option leaves out. As it stands it configures; a file the build
# would leave out fails the configure, named with the CMakeLists.txt that
# should take it.
#   check-every-source-built-test.sh <cmake/CheckEverySourceBuilt.cmake> <cmake/TumblewickTargets.cmake>
set -euo pipefail
check=$(realpath "$1")
targets=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir -p "$work/tree/cmake" "$work/tree/globbed" "$work/tree/listed/sub"
cd "$work/tree"
cp "$check" "$targets" cmake/
cat >CMakeLists.txt <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(Probe LANGUAGES CXX)
include(cmake/TumblewickTargets.cmake)
include(cmake/CheckEverySourceBuilt.cmake)
add_subdirectory(globbed)
add_subdirectory(listed)
tw_check_every_source_built()
CMAKE
cat >globbed/CMakeLists.txt <<'CMAKE'
tw_sources(sources ${CMAKE_CURRENT_SOURCE_DIR} NO_RECURSE)
add_library(globbed STATIC ${sources})
CMAKE
cat >listed/CMakeLists.txt <<'CMAKE'
add_library(listed STATIC One.cpp sub/Two.cpp)
tw_left_out(${CMAKE_CURRENT_SOURCE_DIR}/Optional.cpp)
CMAKE
for file in globbed/A.cpp listed/One.cpp listed/sub/Two.cpp listed/Optional.cpp; do
  echo 'int probe();' >"$file"
done

configure() { rm -rf build && cmake -S . -B build >"$work/out" 2>&1; }

if ! configure; then
  echo "FAIL: a project whose every source is built did not configure:"; cat "$work/out"
  failures=$((failures + 1))
fi

# Each case: the file added, the CMakeLists.txt the failure must name.
expect_refused() {
  local file=$1 lists=$2
  mkdir -p "$(dirname "$file")"
  echo 'int stray();' >"$file"
  if configure; then
    echo "FAIL: $file, in no target, configured"
    failures=$((failures + 1))
  elif ! tr -s ' \n' ' ' <"$work/out" | grep -q "$file is in no target: add it to one in $lists"; then
    echo "FAIL: $file was refused without naming it and $lists:"; cat "$work/out"
    failures=$((failures + 1))
  fi
  rm -f "$file"
}

expect_refused listed/Three.cpp listed/CMakeLists.txt
expect_refused listed/sub/Four.cpp listed/CMakeLists.txt
expect_refused globbed/new/B.cpp globbed/CMakeLists.txt

if [ $failures -gt 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "check-every-source-built: every case held"
