#!/usr/bin/env bash
# The demo's art drawn by an art tool built for a processor with FMA, where a
# compiler left to itself fuses a*b+c into one rounding: it must match the
# kept checksums, as the art of every other build does, since the golden
# frames are drawn from it. On x86-64 the tool is built for x86-64-v3 (AVX2
# and FMA); a processor without FMA cannot run that build, and the test is
# skipped there.
#   art-on-a-fusing-processor.sh <cmake> <source folder> <pictures.sha256>
set -euo pipefail
cmake=$1
source=$2
list=$3
case "$(uname -m)" in
  x86_64)
    if ! grep -qw fma /proc/cpuinfo || ! grep -qw avx2 /proc/cpuinfo; then
      echo "art-on-a-fusing-processor: this processor has no FMA to build for; skipped"
      exit 77
    fi
    flags=-march=x86-64-v3 ;;
  *) flags= ;;  # arm64, ppc64el, s390x: their compilers fuse by default
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if ! "$cmake" "${generator[@]}" -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTW_BUILD_TESTS=OFF -DTW_WITH_FFMPEG=OFF "-DCMAKE_CXX_FLAGS=$flags" >"$work/configure.log" 2>&1 ||
  ! "$cmake" --build "$work/build" -j "$(nproc)" --target tumblewick-artgen >"$work/build.log" 2>&1; then
  echo "FAIL: the art tool could not be built with '$flags':"
  tail -n 20 "$work/configure.log" "$work/build.log" 2>/dev/null
  exit 1
fi
"$work/build/tools/artgen/tumblewick-artgen" "$work/game" >/dev/null
if ! (cd "$work/game" && sha256sum --check --quiet "$list"); then
  echo "FAIL: the art drawn by a build for a fusing processor ('$flags') is not the kept art"
  exit 1
fi
echo "art-on-a-fusing-processor: the art built with '$flags' is the kept art"
