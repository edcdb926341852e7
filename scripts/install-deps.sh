#!/usr/bin/env bash
# Installs the Debian 12 packages a make target needs, only those missing.
# Usage: scripts/install-deps.sh build|run|test|bench|fuzz ...
set -euo pipefail

build_pkgs=(cmake ninja-build make g++ pkg-config qt6-base-dev qt6-multimedia-dev libqt6svg6-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev)
# Liberation Sans has the metrics of the Arial the front-end windows are laid out for.
run_pkgs=(qt6-qpa-plugins fonts-liberation2)
test_pkgs=(libgtest-dev libgmock-dev)
bench_pkgs=(libbenchmark-dev libsdl2-dev valgrind)
fuzz_pkgs=(clang libclang-rt-14-dev)

wanted=()
for what in "$@"; do
  case "$what" in
    build) wanted+=("${build_pkgs[@]}") ;;
    run) wanted+=("${build_pkgs[@]}" "${run_pkgs[@]}") ;;
    test) wanted+=("${build_pkgs[@]}" "${test_pkgs[@]}") ;;
    bench) wanted+=("${build_pkgs[@]}" "${bench_pkgs[@]}") ;;
    fuzz) wanted+=("${build_pkgs[@]}" "${fuzz_pkgs[@]}") ;;
    *) echo "install-deps: unknown set '$what'" >&2; exit 2 ;;
  esac
done

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
