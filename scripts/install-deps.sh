#!/usr/bin/env bash
# Installs the Debian 12 packages a make target needs, only those missing.
# Usage: scripts/install-deps.sh [--stamp-dir DIR] build|run|test|package|bench|fuzz ...
#
# With a stamp folder (make passes its build folder) a check that found every
# package installed is remembered there until dpkg's database next changes,
# so that a later start calls no package tool at all and needs no root and no
# network.
set -euo pipefail

# The sound tool speaks the doctor's words with espeak-ng and measures
# loudness with libavfilter's meter.
build_pkgs=(cmake ninja-build make g++ pkgconf qt6-base-dev libqt6opengl6-dev qt6-multimedia-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev libavfilter-dev espeak-ng)
# The front end's fonts: Liberation Sans has the metrics of the Arial the
# windows are laid out for; Lato's black weight stands in for Arial Black.
# The tests of the front end's view draw with them too.
font_pkgs=(fonts-liberation2 fonts-lato)
run_pkgs=(qt6-qpa-plugins "${font_pkgs[@]}")
# The Debian packages (make package): cpack finds the programs among the
# files with file, dpkg-shlibdeps (dpkg-dev) computes their dependencies on
# the libraries they link, and dpkg-buildflags gives Debian's hardening flags.
package_pkgs=(file dpkg-dev)
# clang-format: scripts/check-format.sh, run with the tests. The install's
# and the packages' tests validate the desktop entry, the metainfo and the
# manual pages, and make and check the Debian packages.
test_pkgs=(libgtest-dev libgmock-dev clang-format "${font_pkgs[@]}"
  desktop-file-utils appstream man-db "${package_pkgs[@]}" lintian)
# The program's own benchmarks watch it on an X server of their own through
# XTEST, and hear it on a sound server's sink that plays into nothing.
bench_pkgs=(libbenchmark-dev libsdl2-dev valgrind libxcb-xtest0-dev xvfb pulseaudio)
fuzz_pkgs=(clang libclang-rt-14-dev)

dpkg_status=${TW_DPKG_STATUS:-/var/lib/dpkg/status}

stamp_dir=
if [ "${1:-}" = --stamp-dir ]; then
  stamp_dir=${2:?install-deps: --stamp-dir needs a folder}
  shift 2
fi

wanted=()
for what in "$@"; do
  case "$what" in
    build) wanted+=("${build_pkgs[@]}") ;;
    run) wanted+=("${build_pkgs[@]}" "${run_pkgs[@]}") ;;
    test) wanted+=("${build_pkgs[@]}" "${test_pkgs[@]}") ;;
    package) wanted+=("${build_pkgs[@]}" "${package_pkgs[@]}") ;;
    bench) wanted+=("${build_pkgs[@]}" "${bench_pkgs[@]}") ;;
    fuzz) wanted+=("${build_pkgs[@]}" "${fuzz_pkgs[@]}") ;;
    *) echo "install-deps: unknown set '$what'" >&2; exit 2 ;;
  esac
done

# One stamp for each choice of sets; it holds the packages it vouches for,
# so that a changed list in this script is checked again.
stamp=
if [ -n "$stamp_dir" ]; then
  stamp="$stamp_dir/.install-deps-$(IFS=-; echo "$*")"
  if [ -f "$stamp" ] && [ "$stamp" -nt "$dpkg_status" ] && [ "$(cat "$stamp")" = "${wanted[*]}" ]; then
    exit 0
  fi
fi

remember() {
  [ -n "$stamp" ] || return 0
  mkdir -p "$stamp_dir" 2>/dev/null && printf '%s' "${wanted[*]}" >"$stamp" 2>/dev/null || true
}

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    case " ${missing[*]} " in *" $pkg "*) ;; *) missing+=("$pkg") ;; esac
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  remember
  exit 0
fi

# Another package tool (a fresh desktop's unattended upgrades, say) may hold
# apt's or dpkg's lock for a while: a command refused for that alone is tried
# again every lock_poll seconds, for lock_wait seconds at most.
lock_wait=${TW_LOCK_WAIT:-600}
lock_poll=${TW_LOCK_POLL:-5}
lock_told=
apt_errors=$(mktemp)
trap 'rm -f "$apt_errors"' EXIT

waiting_for_lock() {
  grep -Eq 'Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock' "$apt_errors"
}

with_lock_wait() {
  local waited=0 status
  while :; do
    status=0
    "$@" 2>"$apt_errors" || status=$?
    if [ $status -eq 0 ] || ! waiting_for_lock; then
      cat "$apt_errors" >&2
      return $status
    fi
    if [ $waited -ge "$lock_wait" ]; then
      cat "$apt_errors" >&2
      echo "install-deps: the package lock is still held after $lock_wait seconds; run this again once the other package tool has finished" >&2
      return $status
    fi
    if [ -z "$lock_told" ]; then
      echo "install-deps: another package tool holds the package lock; waiting for it (at most $lock_wait seconds)" >&2
      lock_told=yes
    fi
    sleep "$lock_poll"
    waited=$((waited + lock_poll))
  done
}

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
with_lock_wait "${sudo_cmd[@]}" apt-get update -qq
# Through env, as sudo would drop a variable set before it.
with_lock_wait "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
remember
