#!/usr/bin/env bash
# The installed program: `cmake --install` into a temporary prefix, which is
# then moved, so that nothing can lean on where the build or the install put
# things. Started with no folder and a temporary HOME (offscreen), the
# program plays a copy of the installed demo in the user's data folder, made
# at the first start and kept at the next; XDG_DATA_HOME moves that folder.
# The installed harness loads the decoder module from the moved prefix.
# Nothing is written under the prefix.
#   install-test.sh <cmake> <build folder> <ON|OFF: the decoder module is built>
set -euo pipefail
cmake=$1
build=$2
with_module=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cmake" --install "$build" --prefix "$work/installed" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
mv "$work/installed" "$work/prefix"
prefix=$work/prefix

for part in bin/tumblewick bin/tumblewick-replay share/tumblewick/demo/Info/screens.txt; do
  [ -e "$prefix/$part" ] || fail "the install holds no $part"
done
module=$prefix/lib/tumblewick/libtw_ffmpeg_decoder.so
if [ "$with_module" = ON ] && [ ! -f "$module" ]; then fail "the install holds no decoder module"; fi

# Every name, size and checksum under the prefix.
prefix_state() { (cd "$prefix" && find . -printf '%y %m %s %p\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
prefix_state >"$work/prefix.before"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR"
unset XDG_DATA_HOME

# Starts the installed program with no folder, waits for its launcher (which
# makes GameMode.txt in the folder it plays), ends it with SIGTERM as a
# desktop's logout would, and answers its exit status.
start_and_end() {
  local played=$1
  env HOME="$work/home" "$prefix/bin/tumblewick" >"$work/program.log" 2>&1 &
  local pid=$! waited=0
  while [ ! -e "$played/GameMode.txt" ] && kill -0 "$pid" 2>/dev/null && [ $waited -lt 600 ]; do
    sleep 0.1; waited=$((waited + 1))
  done
  kill -TERM "$pid" 2>/dev/null || true
  local status=0
  wait "$pid" || status=$?
  return $status
}

copy=$work/home/.local/share/tumblewick/demo
mkdir -p "$work/home"
if ! start_and_end "$copy"; then fail "the first start did not end well:"; cat "$work/program.log"; fi
if [ ! -f "$copy/GameMode.txt" ]; then
  fail "the first start played no copy in $copy"
else
  # The copy is the installed demo, plus what the launcher wrote.
  diff -r -q "$prefix/share/tumblewick/demo" "$copy" | grep -v "^Only in $copy" >"$work/diff" || true
  [ -s "$work/diff" ] && { fail "the copy differs from the installed demo:"; cat "$work/diff"; }
  [ -z "$(find "$copy" ! -perm -u+w)" ] || fail "the copy holds files its user cannot write"
  # The second start plays the same copy: what the player changed stays.
  echo kept >"$copy/kept.txt"
  rm "$copy/GameMode.txt"
  if ! start_and_end "$copy"; then fail "the second start did not end well:"; cat "$work/program.log"; fi
  [ -f "$copy/GameMode.txt" ] || fail "the second start did not play the copy"
  [ "$(cat "$copy/kept.txt" 2>/dev/null)" = kept ] || fail "the second start made the copy again"
fi
[ -z "$(find "$copy/.." -maxdepth 1 -name 'demo.partial-*')" ] || fail "a partial copy was left beside the copy"

# XDG_DATA_HOME, when set, is the data folder.
export XDG_DATA_HOME=$work/data
if ! start_and_end "$XDG_DATA_HOME/tumblewick/demo"; then fail "the start with XDG_DATA_HOME did not end well:"; cat "$work/program.log"; fi
[ -f "$XDG_DATA_HOME/tumblewick/demo/GameMode.txt" ] || fail "XDG_DATA_HOME did not place the copy"
unset XDG_DATA_HOME

# The harness plays the copy; the game's music is decoded at its start,
# through the module of the moved prefix.
if [ "$with_module" = ON ]; then
  printf 'wait 500\n' >"$work/script.txt"
  if ! LD_DEBUG=files "$prefix/bin/tumblewick-replay" --game "$copy" --script "$work/script.txt" \
      >"$work/replay.log" 2>&1; then
    fail "the installed harness failed:"; tail -n 20 "$work/replay.log"
  fi
  # The loader's debug output maps a file it opened ("generating link map").
  grep -q "file=$module \[0\];  generating link map" "$work/replay.log" || fail "the installed harness did not load $module"
fi

prefix_state >"$work/prefix.after"
diff "$work/prefix.before" "$work/prefix.after" >"$work/prefix.diff" || { fail "the prefix changed:"; head -n 20 "$work/prefix.diff"; }

if [ "$failures" -gt 0 ]; then
  echo "install-test: $failures failure(s)"
  exit 1
fi
echo "install-test: the installed program plays its copy of the demo and writes nothing under the prefix"
