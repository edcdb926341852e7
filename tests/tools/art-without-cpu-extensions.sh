#!/bin/sh
# Draws the demo's pictures with glibc's maths taking its plain SSE2 paths
# (no FMA, no AVX) and checks them against the kept checksums: the art must
# not depend on which variant of sin or cos a processor gets.
#   art-without-cpu-extensions.sh <tumblewick-artgen> <pictures.sha256>
set -eu
artgen=$1
list=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX512F,-AVX2,-AVX,-FMA,-FMA4 "$artgen" "$folder"
cd "$folder"
sha256sum --check --quiet "$list"
