#!/usr/bin/env bash
# The Debian packages `cpack -G DEB` makes of the build, as `make package`
# makes them: the game (in /usr/games, its dependencies from dpkg-shlibdeps
# and the fonts it needs), the demo (architecture all, exactly the demo the
# build made) and the replay harness (a package of its own, in devel), each
# with its copyright file and a changelog that lists the releases the
# metainfo lists. lintian --pedantic, its informational tags too, has
# nothing to say of them: every tag it finds is one of cmake/lintian/'s
# overrides, and every override is used. cpack says nothing a packager must
# act on, and refuses, as a failure, to make packages with dpkg-shlibdeps
# hidden from PATH. Of a build without Debian's hardening flags (a sanitizer
# build) it must refuse to make any, and the rest is skipped. Skipped, with
# the reason, where the package tools are not installed.
#   package-test.sh <cpack> <build folder> <ON|OFF: the build is hardened>
set -euo pipefail
cpack=$1
build=$2
hardened=$3
for tool in dpkg-deb dpkg-shlibdeps lintian file; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh test installs it)"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
packages_in() { find "$1" -maxdepth 1 -name '*.deb' 2>/dev/null; }

# cpack into a folder of its own; answers cpack's status, its output in $1.log.
make_packages() {  # folder [env assignments...]
  local folder=$1 status=0
  shift
  (cd "$build" && env "$@" "$cpack" -G DEB -B "$folder") >"$folder.log" 2>&1 || status=$?
  return $status
}

if [ "$hardened" != ON ]; then
  if make_packages "$work/unhardened"; then
    fail "cpack made packages of a build without Debian's hardening flags"
  else
    grep -q "hardening flags" "$work/unhardened.log" || { fail "cpack failed, but not for the hardening:"; cat "$work/unhardened.log"; }
  fi
  [ -z "$(packages_in "$work/unhardened")" ] || fail "a refused cpack left packages: $(packages_in "$work/unhardened")"
  [ "$failures" -gt 0 ] && exit 1
  echo "SKIP: a build without Debian's hardening flags (sanitizers) makes no packages, as it should; the packages are checked in the plain build"
  exit 77
fi

# --- Without dpkg-shlibdeps on PATH: a failure, and no package --------------
mkdir "$work/path"
IFS=: read -r -a path_dirs <<<"$PATH"
for dir in "${path_dirs[@]}"; do
  for tool in "$dir"/*; do
    name=${tool##*/}
    [ "$name" = dpkg-shlibdeps ] || [ -e "$work/path/$name" ] || ln -s "$tool" "$work/path/$name"
  done
done
if make_packages "$work/hidden" PATH="$work/path"; then
  fail "cpack made packages with dpkg-shlibdeps hidden from PATH"
fi
grep -q "dpkg-shlibdeps is not installed" "$work/hidden.log" ||
  { fail "cpack without dpkg-shlibdeps did not say why it refused:"; cat "$work/hidden.log"; }
[ -z "$(packages_in "$work/hidden")" ] || fail "cpack without dpkg-shlibdeps left packages: $(packages_in "$work/hidden")"

# --- The packages -----------------------------------------------------------------
make_packages "$work/made" || { cat "$work/made.log"; exit 1; }
program=$(find "$work/made" -maxdepth 1 -name 'tumblewick_*.deb')
data=$(find "$work/made" -maxdepth 1 -name 'tumblewick-data_*_all.deb')
replay=$(find "$work/made" -maxdepth 1 -name 'tumblewick-replay_*.deb')
[ -n "$program" ] && [ -n "$data" ] && [ -n "$replay" ] ||
  { fail "cpack made no game, demo and harness packages:"; ls "$work/made"; exit 1; }
# What cpack says that a packager could take for something to mend.
grep -E "CPACK_DEBIAN_PACKAGE_DEPENDS not set|Using only user-provided|CMake Warning|CPack Warning" "$work/made.log" &&
  fail "cpack's output has a line a packager must not meet (above)"

field() { dpkg-deb -f "$1" "$2"; }
version=$(field "$program" Version)
arch=$(dpkg --print-architecture)
[ "$(field "$data" Architecture)" = all ] || fail "the demo's package is not for every architecture"
[ "$(field "$program" Architecture)" = "$arch" ] || fail "the game's package is not for this machine"
[ "$(field "$replay" Architecture)" = "$arch" ] || fail "the harness's package is not for this machine"
[ "$(field "$program" Section)" = games ] || fail "the game's package is not in games"
[ "$(field "$data" Section)" = games ] || fail "the demo's package is not in games"
[ "$(field "$replay" Section)" = devel ] || fail "the harness's package is not in devel"
depends_on() {  # package, dependency...
  local name depends
  name=$(field "$1" Package)
  depends=$(field "$1" Depends)
  shift
  for wanted; do
    case ", $depends," in *", $wanted"[,\ ]*) ;; *) fail "$name does not depend on $wanted: $depends" ;; esac
  done
}
depends_on "$program" "tumblewick-data (= $version)" fonts-liberation2 fonts-lato fonts-dejavu-core \
  libqt6widgets6 libqt6multimedia6 libc6
depends_on "$replay" "tumblewick (= $version)" libqt6gui6 libc6

listing() { dpkg-deb -c "$1" | awk '{print $6}'; }
listing "$program" >"$work/program.list"
listing "$data" >"$work/data.list"
listing "$replay" >"$work/replay.list"
holds() {  # list, what, path...
  local list=$1 what=$2
  shift 2
  for path; do grep -qxF "$path" "$list" || fail "$what holds no $path"; done
}
holds "$work/program.list" "the game's package" ./usr/games/tumblewick ./usr/share/man/man6/tumblewick.6.gz \
  ./usr/share/doc/tumblewick/copyright ./usr/share/doc/tumblewick/changelog.gz \
  ./usr/share/applications/org.example.Tumblewick.desktop
holds "$work/data.list" "the demo's package" ./usr/share/games/tumblewick/demo/Info/screens.txt \
  ./usr/share/doc/tumblewick-data/copyright ./usr/share/doc/tumblewick-data/changelog.gz
holds "$work/replay.list" "the harness's package" ./usr/bin/tumblewick-replay ./usr/share/man/man1/tumblewick-replay.1.gz \
  ./usr/share/doc/tumblewick-replay/copyright ./usr/share/doc/tumblewick-replay/changelog.gz
grep -q "^./usr/share/games/" "$work/program.list" && fail "the game's package holds demo data"
grep -q "^./usr/bin/" "$work/program.list" && fail "the game's package holds a program in /usr/bin"
grep -q "^./usr/\(games\|bin\|lib\)/" "$work/data.list" && fail "the demo's package holds programs"

# The demo's package is the demo the build made, file for file.
demo=./usr/share/games/tumblewick/demo
grep "^$demo/.*[^/]$" "$work/data.list" | sed "s|^$demo/||" | sort >"$work/packaged-demo"
(cd "$build/game-demo-unplayed" && find . -type f | sed 's|^\./||' | sort) >"$work/built-demo"
diff "$work/built-demo" "$work/packaged-demo" >"$work/demo.diff" ||
  { fail "the demo's package is not the built demo:"; head -n 20 "$work/demo.diff"; }
grep -q "/\.gitkeep$" "$work/packaged-demo" && fail "the demo's package holds a .gitkeep"

# Each changelog lists the releases the metainfo lists, newest first.
mkdir "$work/program" "$work/replay"
dpkg-deb -x "$program" "$work/program"
dpkg-deb -x "$replay" "$work/replay"
grep -o '<release version="[^"]*"' "$work/program/usr/share/metainfo/org.example.Tumblewick.metainfo.xml" |
  cut -d'"' -f2 >"$work/metainfo.releases"
[ "$(head -n 1 "$work/metainfo.releases")" = "$version" ] || fail "the metainfo's newest release is not $version"
for deb in "$program" "$data" "$replay"; do
  name=$(field "$deb" Package)
  dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/$name/changelog.gz" | gunzip |
    sed -n "s/^$name (\([^)]*\)).*/\1/p" >"$work/changelog.releases"
  diff "$work/metainfo.releases" "$work/changelog.releases" >/dev/null ||
    fail "$name's changelog lists $(tr '\n' ' ' <"$work/changelog.releases")but the metainfo $(tr '\n' ' ' <"$work/metainfo.releases")"
done
# The manual pages name the installed files where the package puts them.
gunzip -c "$work/program/usr/share/man/man6/tumblewick.6.gz" | grep -qF /usr/share/games/tumblewick/demo ||
  fail "tumblewick(6) does not name the installed demo, /usr/share/games/tumblewick/demo"
# The harness's test hooks are apart from the author's options.
help=$("$work/replay/usr/bin/tumblewick-replay" --help 2>&1) || true
tests_at=$(grep -n "^For tests only" <<<"$help" | cut -d: -f1)
for hook in --os-major --fail-files; do
  at=$(grep -n -- "^ *$hook " <<<"$help" | cut -d: -f1)
  [ -n "$tests_at" ] && [ -n "$at" ] && [ "$at" -gt "$tests_at" ] ||
    fail "tumblewick-replay --help does not list $hook apart, for tests:"$'\n'"$help"
done

# lintian: nothing but its note on running as root, the overridden tags
# ("O:") and the overrides' reasons ("N:"). Every other tag found is listed,
# and so is an override that matches nothing (an informational tag).
lintian --pedantic --display-info --show-overrides --tag-display-limit 0 "$program" "$data" "$replay" \
  >"$work/lintian.log" 2>&1 || true
grep -Ev "^(running with root privileges|O: |N: )" "$work/lintian.log" >"$work/lintian.said" || true
if [ -s "$work/lintian.said" ]; then
  fail "lintian --pedantic says more than the overrides:"
  cat "$work/lintian.said"
fi
grep "^O: " "$work/lintian.log" | cut -d' ' -f2-3 | sort | uniq -c >"$work/overridden" || true
echo "package-test: the tags overridden, each with its reason in cmake/lintian/ (times found):"
cat "$work/overridden"

if [ "$failures" -gt 0 ]; then
  echo "package-test: $failures failure(s)"
  exit 1
fi
echo "package-test: $(basename "$program"), $(basename "$data") and $(basename "$replay") hold what they should, and lintian finds nothing that is not overridden"
