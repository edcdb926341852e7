#!/usr/bin/env bash
# The packages as a packager makes them and a player gets them, on a truly
# fresh Debian 12: `make package` (the README's one packaging command) on a
# clean checkout of what is committed; a minimal root made by debootstrap,
# where the system's own apt installs the packages with no Recommends; there
# `tumblewick --version`, fontconfig's sans-serif face, the game started
# offscreen as a player on its demo (the player's copy made, the launcher up,
# ended by SIGTERM as a logout ends it) and the replay harness on the demo;
# then the packages of a second version, whose demo has a changed file, made
# the same way and installed over the first: the player's copy holds the new
# file and every one of the player's files byte for byte; last a purge
# leaves nothing of the packages under /usr.
#
# It downloads some 125 MB from the Debian mirror this machine's apt uses,
# so it is not part of `make test`: .ci/run runs it once, after the tests.
#   tests/app/fresh-root-test.sh [REPOSITORY]   (default: this checkout)
# It needs root (debootstrap, chroot). Where it cannot make the root it says
# why and ends with 77 (skipped), or, with TW_CI=1 (as .ci/run sets it), fails.
set -euo pipefail
repo=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
jobs=${JOBS:-$(nproc)}
suite=bookworm  # Debian 12

cannot() {
  if [ "${TW_CI:-}" = 1 ]; then
    echo "FAIL: fresh-root-test: $* (CI must make the root)"
    exit 1
  fi
  echo "SKIP: fresh-root-test: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || cannot "a root is made and entered as root only (debootstrap, chroot); run it as root"
for tool in debootstrap unshare chroot git apt-get; do
  command -v "$tool" >/dev/null || cannot "$tool is not installed"
done
# The mirror and suites of this machine's own apt, and its checks of the
# archive's dates, which the root's apt keeps too.
mirrors=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' 2>/dev/null | sort -u |
  awk -v suite=$suite '$2 == suite || index($2, suite "-") == 1')
mirror=$(awk -v suite=$suite '$2 == suite { print $1; exit }' <<<"$mirrors")
[ -n "$mirror" ] || cannot "this machine's apt has no Debian 12 ($suite) mirror to make a root from"

work=$(mktemp -d /tmp/fresh-root.XXXXXX)
root=$work/root
# Whatever is mounted is mounted in a namespace of its own, gone with the
# command; should anything still be mounted below the work folder, it is
# left for a person rather than removed through the mount.
cleanup() {
  if grep -qF " $work/" /proc/self/mounts; then
    echo "fresh-root-test: something is still mounted below $work; it is left there"
  else
    rm -rf --one-file-system "$work"
  fi
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
step() { echo "fresh-root-test: $*"; }
# A command in the root, with a /proc of its own.
in_root() { unshare --mount --mount-proc="$root/proc" chroot "$root" "$@"; }
as_player() { in_root runuser -u player -- env HOME=/home/player QT_QPA_PLATFORM=offscreen "$@"; }

# --- The packages, as the README makes them ---------------------------------
step "making the packages of $(git -C "$repo" rev-parse --short HEAD) with make package in a clean checkout"
git clone --quiet --no-hardlinks "$repo" "$work/checkout"
make_packages() {  # into folder
  if ! make -C "$work/checkout" package JOBS="$jobs" >"$work/make.log" 2>&1; then
    tail -n 40 "$work/make.log"
    fail "make package failed"
    exit 1
  fi
  mkdir -p "$1"
  cp "$work/checkout/build-package/packages/"*.deb "$1/"
}
make_packages "$work/first"
version=$(dpkg-deb -f "$work/first"/tumblewick_*.deb Version)

# --- A fresh root ---------------------------------------------------------------
step "making a minimal Debian 12 root from $mirror"
if ! unshare --mount debootstrap --variant=minbase $suite "$root" "$mirror" >"$work/debootstrap.log" 2>&1; then
  tail -n 20 "$work/debootstrap.log"
  cannot "debootstrap could not make a root from $mirror (its log ends above)"
fi
: >"$root/etc/apt/sources.list"
while read -r uri release; do
  echo "deb $uri $release main" >>"$root/etc/apt/sources.list"
done <<<"$mirrors"
eval "$(apt-config shell valid_until Acquire::Check-Valid-Until check_date Acquire::Check-Date)"
{
  [ "${valid_until:-true}" = false ] && echo 'Acquire::Check-Valid-Until "false";'
  [ "${check_date:-true}" = false ] && echo 'Acquire::Check-Date "false";'
} >"$root/etc/apt/apt.conf.d/99as-the-host" || true
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root apt-get update -qq >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; cannot "the root's apt cannot reach $mirror"; }
in_root useradd --create-home player

install_packages() {  # folder of .debs
  rm -rf "$root/tmp/packages"
  cp -r "$1" "$root/tmp/packages"
  local debs=()
  for deb in "$root"/tmp/packages/*.deb; do debs+=("/tmp/packages/${deb##*/}"); done
  if ! in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${debs[@]}" \
    >"$work/install.log" 2>&1; then
    tail -n 30 "$work/install.log"
    fail "apt could not install the packages of $(basename "$1")"
    exit 1
  fi
}

step "installing the packages of $version with the root's apt, no Recommends"
install_packages "$work/first"
said=$(in_root /usr/games/tumblewick --version 2>&1) || fail "tumblewick --version ended with $?: $said"
[ "$said" = "tumblewick $version" ] || fail "tumblewick --version said '$said', not 'tumblewick $version'"
in_root tumblewick-replay --version >/dev/null 2>&1 || fail "tumblewick-replay --version did not start"
face=$(in_root fc-match -f '%{family}' sans-serif 2>&1) || true
case "$face" in *Mono*|"") fail "fontconfig gives '$face' for sans-serif, the face of Qt's own dialogs" ;; esac
step "$(grep -c '^Setting up ' "$work/install.log") packages set up; fontconfig's sans-serif is $face"

# Starts the game as the player offscreen, with no folder named: it makes or
# refreshes the player's copy of the demo and opens the launcher, which a
# SIGTERM ends as a logout would, writing the launcher's settings files.
copy=$root/home/player/.local/share/tumblewick/demo
play_once() {  # what this start is
  rm -f "$root/tmp/game.pid"
  as_player sh -c 'echo $$ >/tmp/game.pid; exec /usr/games/tumblewick' >"$work/game.log" 2>&1 &
  local session=$! waited=0
  # Up once the copy is there and the launcher has had a moment to open.
  while [ ! -s "$root/tmp/game.pid" ] || [ ! -d "$copy/Info" ]; do
    sleep 1
    waited=$((waited + 1))
    if ! kill -0 "$session" 2>/dev/null || [ $waited -ge 120 ]; then
      fail "the game did not start ($1):"; cat "$work/game.log"
      return
    fi
  done
  sleep 5
  if ! kill -0 "$session" 2>/dev/null; then
    fail "the game ended by itself ($1):"; cat "$work/game.log"
    return
  fi
  kill -TERM "$(cat "$root/tmp/game.pid")"
  local status=0
  wait "$session" || status=$?
  [ $status -eq 0 ] || { fail "the game ended with $status on SIGTERM ($1):"; cat "$work/game.log"; }
  [ -f "$copy/personalize.txt" ] || fail "the launcher did not end in order ($1): no personalize.txt in the copy"
}

step "starting the game offscreen as a player"
play_once "first start"
# What the game and the photo wizard would have written since.
player_files=(personalize.txt DifficultyLevel.txt GraphicsMode.txt GameMode.txt DialogMode.txt GameRunning.txt
  general.txt userdata.txt HelpSys.txt Info/GlobalReferences/images/person/face.bmp
  Info/GlobalReferences/images/person/doctor.bmp)
printf 'Safe\r\n' >"$copy/GameMode.txt"
printf 'On\r\n' >"$copy/DialogMode.txt"
printf 'Off\r\n' >"$copy/GameRunning.txt"
printf 'the event log of a game played\r\n' >"$copy/general.txt"
printf 'a saved game\r\n' >"$copy/userdata.txt"
printf 'helps shown\r\n' >"$copy/HelpSys.txt"
person=$copy/Info/GlobalReferences/images/person
# A face of 32 by 32 pixels, 24 bits, and the doctor with one pixel changed.
{
  printf 'BM\x36\x0c\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x20\x00\x00\x00\x20\x00\x00\x00'
  printf '\x01\x00\x18\x00\x00\x00\x00\x00\x00\x0c\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00'
  printf '\x00\x00\x00\x00\x00\x00\x00\x00'
  head -c 3072 /dev/zero | tr '\0' '\200'
} >"$person/face.bmp"
printf '\x10\x20\x30' | dd of="$person/doctor.bmp" bs=1 seek=200 conv=notrunc status=none
in_root chown -R player:player /home/player
(cd "$copy" && sha256sum "${player_files[@]}") >"$work/players-files" || fail "the player's copy lacks a player's file"

step "playing a script with the replay harness on a copy of the installed demo"
printf 'wait 2000\nclick 400 300\nwait 500\nclose\n' >"$root/tmp/script.txt"
in_root cp -r /usr/share/games/tumblewick/demo /tmp/demo
in_root tumblewick-replay --game /tmp/demo --script /tmp/script.txt --trace /tmp/trace.txt >"$work/replay.log" 2>&1 ||
  { fail "tumblewick-replay could not play the demo:"; cat "$work/replay.log"; }

# --- A second version -----------------------------------------------------------
next=$(awk -F. '{ printf "%d.%d.%d", $1, $2, $3 + 1 }' <<<"$version")
step "making the packages of $next, whose demo's links changed"
links=games/demo/data/Info/FrontEnd/links.txt
sed -i "2s|more/|more-$next/|" "$work/checkout/$links"
awk -v release="$next $(date -u +%F)" '
  !done && /^[0-9]/ { print release; print "- The demo'\''s page of more games moved."; print ""; done = 1 }
  { print }' "$work/checkout/cmake/releases.txt" >"$work/releases.txt"
mv "$work/releases.txt" "$work/checkout/cmake/releases.txt"
make_packages "$work/second"
[ "$(dpkg-deb -f "$work/second"/tumblewick_*.deb Version)" = "$next" ] || fail "the second packages are not of $next"

step "upgrading to $next and starting the game again"
install_packages "$work/second"
said=$(in_root /usr/games/tumblewick --version 2>&1) || true
[ "$said" = "tumblewick $next" ] || fail "after the upgrade tumblewick --version said '$said'"
play_once "after the upgrade"
cmp -s "$work/checkout/$links" "$copy/Info/FrontEnd/links.txt" ||
  fail "the player's copy was not made again from the new demo: its links.txt is the old one"
(cd "$copy" && sha256sum -c --quiet "$work/players-files") >"$work/check.log" 2>&1 ||
  { fail "the upgrade did not keep the player's files byte for byte:"; cat "$work/check.log"; }

step "purging the packages"
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q tumblewick tumblewick-data tumblewick-replay \
  >"$work/purge.log" 2>&1 || { fail "apt could not purge the packages:"; tail -n 20 "$work/purge.log"; }
left=$(in_root find /usr -path '*tumblewick*' 2>/dev/null) || true
[ -z "$left" ] || fail "the purge left under /usr: $left"

if [ $failures -gt 0 ]; then
  echo "fresh-root-test: $failures failure(s)"
  exit 1
fi
echo "fresh-root-test: the packages of $version install and start on a fresh Debian 12 root, and $next upgrades them keeping the player's files"
