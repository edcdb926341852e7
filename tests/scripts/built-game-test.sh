#!/usr/bin/env bash
# cmake/BuiltGames.cmake on a small project built as the demo is built: a
# data folder copied, a step that adds a drawn picture, the game copied over
# the folder that is played. After every build the unplayed game is exactly
# the data folder's files and the picture, through a file added, one
# changed, and files and a folder removed; the played folder loses the
# game's removed files and keeps what the game wrote there.
#   built-game-test.sh <cmake> <cmake/BuiltGames.cmake>
set -euo pipefail
cmake=$1
module=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/tree/cmake" "$work/tree/data/Info/hall"
cp "$module" "$(dirname "$module")/RefreshPlayedGame.cmake" "$work/tree/cmake/"
cat >"$work/tree/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(Probe NONE)
include(cmake/BuiltGames.cmake)
tw_built_game(NAME probe DATA ${CMAKE_SOURCE_DIR}/data UNPLAYED ${CMAKE_BINARY_DIR}/unplayed
  PLAYED ${CMAKE_BINARY_DIR}/played STEPS COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/unplayed/drawn.bmp)
CMAKE
cd "$work/tree"
echo introscreen >data/Info/screens.txt
echo hall >data/Info/hall/hall.txt
echo lamp >data/Info/hall/lamp.txt

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
"$cmake" "${generator[@]}" -S . -B build >"$work/out" 2>&1 || { cat "$work/out"; exit 1; }

# Builds; the unplayed game must hold the tree's data and the drawn picture.
build() {  # what was done to the tree
  if ! "$cmake" --build build >"$work/out" 2>&1; then
    fail "the build after $1 failed:"; cat "$work/out"; return
  fi
  (cd data && find . -type f | sort && echo ./drawn.bmp) | sort >"$work/expected"
  (cd build/unplayed && find . -type f | sort) >"$work/built"
  diff "$work/expected" "$work/built" >"$work/diff" || { fail "after $1 the built game is not the tree's:"; cat "$work/diff"; }
  for file in $(cd data && find . -type f); do
    cmp -s "data/$file" "build/unplayed/$file" || fail "after $1 the built $file is not the tree's"
    cmp -s "data/$file" "build/played/$file" || fail "after $1 the played $file is not the tree's"
  done
}

build "the first build"
# What the game writes into the folder it plays.
echo saved >build/played/userdata.txt
echo Easy >build/played/DifficultyLevel.txt

echo germ >data/Info/hall/germ.txt
build "a file added"
[ -f build/played/Info/hall/germ.txt ] || fail "the added file is not in the played game"

echo "hall, repainted" >data/Info/hall/hall.txt
build "a file changed"

rm data/Info/hall/germ.txt data/Info/screens.txt
build "two files removed"
rm -r data/Info/hall
build "a folder removed"
for gone in Info/hall/germ.txt Info/screens.txt Info/hall/hall.txt Info/hall/lamp.txt; do
  [ -e "build/played/$gone" ] && fail "the played game still holds the removed $gone"
done
[ "$(cat build/played/userdata.txt)" = saved ] && [ "$(cat build/played/DifficultyLevel.txt)" = Easy ] ||
  fail "the played game lost what the game wrote there"

# A build with nothing changed makes nothing again.
"$cmake" --build build >"$work/out" 2>&1
grep -q "Building the probe game" "$work/out" && fail "a build with nothing changed built the game again"

[ $failures -eq 0 ] && echo "built-game: the built game is the tree's after every change, and the played one keeps the game's writes"
exit $((failures > 0))
