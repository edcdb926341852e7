#!/usr/bin/env bash
# The installed program: `cmake --install` into a temporary prefix, which is
# then moved, so that nothing can lean on where the build or the install put
# things. What the desktop reads of it validates (desktop entry, metainfo,
# manual pages), and no installed file names the build folder. Started with
# no folder and a temporary HOME (offscreen), the program plays a copy of the
# installed demo in the user's data folder, made at the first start and kept
# at the next; XDG_DATA_HOME moves that folder; a changed demo installed over
# the first makes the next start refresh the copy, keeping the player's files.
# The installed harness loads the decoder module from the moved prefix, and
# from nowhere else. Nothing is written under the prefix.
#   install-test.sh <cmake> <build folder> <ON|OFF: the decoder module is built>
#                   [sanitized|plain: the build's programs are built with the sanitizers]
set -euo pipefail
cmake=$1
build=$(cd "$2" && pwd -P)
with_module=$3
sanitized=${4:-plain}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
skip() { echo "SKIP: $*"; }

"$cmake" --install "$build" --prefix "$work/installed" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
mv "$work/installed" "$work/prefix"
prefix=$work/prefix
id=org.example.Tumblewick
demo=$prefix/share/games/tumblewick/demo

for part in games/tumblewick bin/tumblewick-replay share/games/tumblewick/demo/Info/screens.txt \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/icons/hicolor/48x48/apps/$id.png \
  share/icons/hicolor/256x256/apps/$id.png share/man/man6/tumblewick.6.gz share/man/man1/tumblewick-replay.1.gz \
  share/doc/tumblewick/copyright share/doc/tumblewick-data/copyright; do
  [ -e "$prefix/$part" ] || fail "the install holds no $part"
done
module=$prefix/lib/games/tumblewick/libtw_ffmpeg_decoder.so
if [ "$with_module" = ON ] && [ ! -f "$module" ]; then fail "the install holds no decoder module"; fi

# --- What the desktop reads validates ---
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" >"$work/check.log" 2>&1 ||
    { fail "the desktop entry does not validate:"; cat "$work/check.log"; }
else
  skip "desktop-file-validate is not installed (desktop-file-utils)"
fi
# The menu starts the game where it was installed, on anyone's PATH or none.
grep -qx "Exec=$work/installed/games/tumblewick" "$prefix/share/applications/$id.desktop" ||
  fail "the desktop entry does not start the game where it was installed: $(grep '^Exec=' "$prefix/share/applications/$id.desktop")"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/check.log" 2>&1 ||
    { fail "the metainfo does not validate:"; cat "$work/check.log"; }
  grep -q "<release version=\"$("$prefix/games/tumblewick" --version | cut -d' ' -f2)\"" \
    "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo's release is not the program's version"
else
  skip "appstreamcli is not installed (appstream)"
fi
if command -v man >/dev/null; then
  for page in "$prefix"/share/man/man*/*; do
    # As lintian reads manual pages: every warning of groff counts.
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>"$work/check.log" >/dev/null ||
      fail "man cannot show $page"
    [ -s "$work/check.log" ] && { fail "man warns of $page:"; cat "$work/check.log"; }
  done
else
  skip "man is not installed (man-db)"
fi
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  # A PNG's width and height: big-endian words at bytes 16 and 20.
  [ "$(od -An -tu4 --endian=big -j16 -N8 "$icon" 2>/dev/null | tr -s ' ')" = " $size $size" ] ||
    fail "$icon is not $size by $size"
done

# --- No installed file names the build folder ---
# The programs as they run: their debugging sections, which only a debugger
# reads, are left out. The sanitizers keep the source file of every global
# in the program itself, the build folder's generated ones among them, so a
# sanitizer build's programs are left to the plain build's run of this test.
[ "$sanitized" = sanitized ] && skip "a sanitizer build's programs name their generated sources"
while IFS= read -r -d '' file; do
  if head -c 4 "$file" | grep -q "ELF"; then
    [ "$sanitized" = sanitized ] && continue
    objcopy --strip-debug "$file" "$work/stripped"
    strings -a "$work/stripped" | grep -F "$build" >"$work/found" || true
  else
    grep -aF "$build" "$file" >"$work/found" || true
  fi
  [ -s "$work/found" ] && { fail "$file names the build folder:"; head -n 3 "$work/found"; }
done < <(find "$prefix" -type f -print0)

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
  env HOME="$work/home" "$prefix/games/tumblewick" >"$work/program.log" 2>&1 &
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
  diff -r -q "$demo" "$copy" | grep -v "^Only in $copy" >"$work/diff" || true
  [ -s "$work/diff" ] && { fail "the copy differs from the installed demo:"; cat "$work/diff"; }
  [ -z "$(find "$copy" ! -perm -u+w)" ] || fail "the copy holds files its user cannot write"
  # The second start plays the same copy: what the player changed stays.
  echo kept >"$copy/kept.txt"
  rm "$copy/GameMode.txt"
  if ! start_and_end "$copy"; then fail "the second start did not end well:"; cat "$work/program.log"; fi
  [ -f "$copy/GameMode.txt" ] || fail "the second start did not play the copy"
  [ "$(cat "$copy/kept.txt" 2>/dev/null)" = kept ] || fail "the second start made the copy again"

  # A changed demo installed over the first: the next start plays it, with
  # the player's settings and saved game.
  printf 'Hard\r\n' >"$copy/DifficultyLevel.txt"
  printf 'begin\r\nend\r\n' >"$copy/userdata.txt"
  chmod u+w "$demo/Info" "$demo/Info/screens.txt"
  printf 'a file of the new version\r\n' >"$demo/Info/new-in-this-version.txt"
  printf '\r\n' >>"$demo/Info/screens.txt"
  prefix_state >"$work/prefix.before"
  rm "$copy/GameMode.txt"
  if ! start_and_end "$copy"; then fail "the start after the new demo did not end well:"; cat "$work/program.log"; fi
  cmp -s "$demo/Info/screens.txt" "$copy/Info/screens.txt" || fail "the copy was not refreshed from the new demo"
  [ -f "$copy/Info/new-in-this-version.txt" ] || fail "the new demo's new file is not in the copy"
  [ "$(cat "$copy/DifficultyLevel.txt")" = $'Hard\r' ] || fail "the refresh lost the player's settings"
  [ "$(cat "$copy/userdata.txt")" = $'begin\r\nend\r' ] || fail "the refresh lost the player's saved game"
fi
[ -z "$(find "$copy/.." -maxdepth 1 -name 'demo.*-*')" ] || fail "a partial or old copy was left beside the copy"

# XDG_DATA_HOME, when set, is the data folder.
export XDG_DATA_HOME=$work/data
if ! start_and_end "$XDG_DATA_HOME/tumblewick/demo"; then fail "the start with XDG_DATA_HOME did not end well:"; cat "$work/program.log"; fi
[ -f "$XDG_DATA_HOME/tumblewick/demo/GameMode.txt" ] || fail "XDG_DATA_HOME did not place the copy"
unset XDG_DATA_HOME

# The harness plays the copy; the game's music is decoded at its start,
# through the module of the moved prefix; without it, through none.
if [ "$with_module" = ON ]; then
  printf 'wait 500\n' >"$work/script.txt"
  if ! LD_DEBUG=files "$prefix/bin/tumblewick-replay" --game "$copy" --script "$work/script.txt" \
      >"$work/replay.log" 2>&1; then
    fail "the installed harness failed:"; tail -n 20 "$work/replay.log"
  fi
  # The loader's debug output maps a file it opened ("generating link map").
  grep -q "file=$module \[0\];  generating link map" "$work/replay.log" || fail "the installed harness did not load $module"
  mv "$module" "$work/module-aside.so"
  LD_DEBUG=files "$prefix/bin/tumblewick-replay" --game "$copy" --script "$work/script.txt" >"$work/replay.log" 2>&1 || true
  mv "$work/module-aside.so" "$module"
  grep -F "$build" "$work/replay.log" | grep -q "generating link map" && fail "the installed harness loaded code from the build folder"
fi

prefix_state >"$work/prefix.after"
diff "$work/prefix.before" "$work/prefix.after" >"$work/prefix.diff" || { fail "the prefix changed:"; head -n 20 "$work/prefix.diff"; }

if [ "$failures" -gt 0 ]; then
  echo "install-test: $failures failure(s)"
  exit 1
fi
echo "install-test: the installed program validates, names no build folder, plays its copy of the demo, refreshes it from a new demo and writes nothing under the prefix"
