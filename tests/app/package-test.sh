#!/usr/bin/env bash
# The Debian packages `cpack -G DEB` makes of the build: the program (games
# in /usr/games, its dependencies from dpkg-shlibdeps and the fonts and
# plugins it needs) and the demo (architecture all), each with its copyright
# file; lintian finds no error in them. Skipped, with the reason, where the
# package tools are not installed (dpkg-dev, lintian: the test set's
# packages).
#   package-test.sh <cpack> <build folder>
set -euo pipefail
cpack=$1
build=$2
for tool in dpkg-deb dpkg-shlibdeps lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh test installs it)"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$build" && "$cpack" -G DEB -B "$work") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
program=$(find "$work" -maxdepth 1 -name 'tumblewick_*.deb')
data=$(find "$work" -maxdepth 1 -name 'tumblewick-data_*_all.deb')
[ -n "$program" ] && [ -n "$data" ] || { fail "cpack made no program and demo packages:"; ls "$work"; exit 1; }

field() { dpkg-deb -f "$1" "$2"; }
version=$(field "$program" Version)
[ "$(field "$data" Architecture)" = all ] || fail "the demo's package is not for every architecture"
[ "$(field "$program" Architecture)" = "$(dpkg --print-architecture)" ] || fail "the program's package is not for this machine"
depends=$(field "$program" Depends)
for wanted in "tumblewick-data (= $version)" fonts-liberation2 fonts-lato libqt6widgets6 libqt6multimedia6 libc6; do
  case ", $depends," in *", $wanted"[,\ ]*) ;; *) fail "the program does not depend on $wanted: $depends" ;; esac
done

listing() { dpkg-deb -c "$1" | awk '{print $6}'; }
listing "$program" >"$work/program.list"
listing "$data" >"$work/data.list"
for path in ./usr/games/tumblewick ./usr/bin/tumblewick-replay ./usr/share/man/man6/tumblewick.6.gz \
  ./usr/share/doc/tumblewick/copyright ./usr/share/applications/org.example.Tumblewick.desktop; do
  grep -qxF "$path" "$work/program.list" || fail "the program's package holds no $path"
done
for path in ./usr/share/games/tumblewick/demo/Info/screens.txt ./usr/share/doc/tumblewick-data/copyright; do
  grep -qxF "$path" "$work/data.list" || fail "the demo's package holds no $path"
done
grep -q "^./usr/share/games/" "$work/program.list" && fail "the program's package holds demo data"
grep -q "^./usr/\(games\|bin\|lib\)/" "$work/data.list" && fail "the demo's package holds programs"

# As root lintian says it is not recommended; that is no finding.
lintian --tag-display-limit 0 "$program" "$data" >"$work/lintian.log" 2>&1 || true
grep -v "^running with root privileges" "$work/lintian.log" || true
grep -q "^E: " "$work/lintian.log" && fail "lintian reports errors"

if [ "$failures" -gt 0 ]; then
  echo "package-test: $failures failure(s)"
  exit 1
fi
echo "package-test: $(basename "$program") and $(basename "$data") hold what they should and lintian finds no error"
