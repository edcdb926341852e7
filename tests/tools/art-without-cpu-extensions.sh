#!/bin/sh
# Draws the demo's pictures and the tests' sample photo with glibc's maths and
# Qt's drawing both taking their plain SSE2 paths (no FMA, no AVX, no SSE4)
# and checks them against the kept checksums: the art, and so the golden
# frames drawn from it, must not depend on which variant of sin, cos or a
# blend a processor gets. The sample photo's JPEG is encoded by libjpeg, here
# with its SIMD paths off too, and must come out as the build made it.
#   art-without-cpu-extensions.sh <tumblewick-artgen> <pictures.sha256> <sample-photo.sha256> <sample photo folder>
set -eu
artgen=$1
list=$2
photoList=$3
photoMade=$4
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
plainly() {
    "$(dirname "$0")/without-cpu-extensions.sh" "$artgen" "$@"
}
plainly "$folder/game"
plainly --sample-photo "$folder/photo"
(cd "$folder/game" && sha256sum --check --quiet "$list")
(cd "$folder/photo" && sha256sum --check --quiet "$photoList")
cmp "$folder/photo/sample-photo.jpg" "$photoMade/sample-photo.jpg"
