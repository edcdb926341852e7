#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own, or
# when code outside platform/ and the build tools includes Qt or FFmpeg.
# Usage: scripts/check-layers.sh [REPOSITORY]   (default: this checkout)
#
# The layers, lowest first. A file may include headers of its own layer and
# of the layers below it; folders on one line are one layer and may include
# each other. The longest matching folder decides a file's layer; a path in
# no folder here (documents, data) is in no layer. The engine's folders are
# libraries of their own, linked in this order (engine/CMakeLists.txt).
set -euo pipefail

layers='
platform
platform/qt platform/headless platform/sound/ffmpeg
engine/globals
engine/diagnostics
engine/sound
engine/scripts
engine/model
engine/recorder
engine/logic
engine/startup
objects
subgames
frontend
app tools
tests bench fuzz
'
# Where Qt's and FFmpeg's headers may be included.
foreign_headers_allowed='platform tools tests bench fuzz'

repo=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$repo"

# Every source file of the layers' folders, whether git tracks it yet or not.
folders=$(for folder in $layers; do top=${folder%%/*}; [ -d "$top" ] && echo "$top"; done | sort -u)
# shellcheck disable=SC2086
find $folders \( -name '*.h' -o -name '*.cpp' \) -type f -print0 | sort -z | xargs -0 awk -v layers="$layers" -v foreign="$foreign_headers_allowed" '
BEGIN {
    count = split(layers, rows, "\n"); level = 0
    for (i = 1; i <= count; i++) {
        if (rows[i] == "") continue
        n = split(rows[i], folders, " ")
        for (j = 1; j <= n; j++) layer[folders[j]] = level
        name[level] = folders[1]
        level++
    }
    n = split(foreign, folders, " ")
    for (j = 1; j <= n; j++) foreignOk[folders[j]] = 1
    failures = 0
}
function layerOf(path,    folder, best, bestLength) {
    best = -1; bestLength = 0
    for (folder in layer)
        if (index(path, folder "/") == 1 && length(folder) > bestLength) {
            best = layer[folder]; bestLength = length(folder)
        }
    return best
}
function mayIncludeForeign(path,    folder) {
    for (folder in foreignOk)
        if (index(path, folder "/") == 1) return 1
    return 0
}
FNR == 1 { own = layerOf(FILENAME); foreignAllowed = mayIncludeForeign(FILENAME) }
own >= 0 && /^[ \t]*#[ \t]*include[ \t]*"/ {
    header = $0; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
    target = layerOf(header)
    if (target > own) {
        printf "%s:%d: includes %s, which lies above it (%s over %s)\n", FILENAME, FNR, header, name[target], name[own]
        failures++
    }
}
own >= 0 && !foreignAllowed && /^[ \t]*#[ \t]*include[ \t]*<(Q[A-Za-z]|qt|libav|libsw)/ {
    header = $0; sub(/^[^<]*</, "", header); sub(/>.*/, "", header)
    printf "%s:%d: includes <%s>; only platform/ and the build tools include Qt or FFmpeg\n", FILENAME, FNR, header
    failures++
}
END {
    if (failures > 0) {
        printf "check-layers: %d include(s) break the layers\n", failures > "/dev/stderr"
        exit 1
    }
    print "check-layers: every include points down the layers"
}' || exit 1
