#!/bin/sh
# Draws the demo's pictures with glibc's maths and Qt's drawing both taking
# their plain SSE2 paths (no FMA, no AVX, no SSE4) and checks them against the
# kept checksums: the art, and so the walkthrough's golden frames drawn from
# it, must not depend on which variant of sin, cos or a blend a processor gets.
#   art-without-cpu-extensions.sh <tumblewick-artgen> <pictures.sha256>
set -eu
artgen=$1
list=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
QT_NO_CPU_FEATURE="sse3 ssse3 sse4.1 sse4.2 avx avx2 fma f16c avx512f bmi bmi2" \
    GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX512F,-AVX2,-AVX,-FMA,-FMA4 "$artgen" "$folder"
cd "$folder"
sha256sum --check --quiet "$list"
