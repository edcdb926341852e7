#!/usr/bin/env bash
# Writes the sound seeds of fuzz_wma into wma/ with the sound tool: short
# .wma files in the shapes the game's sounds take (mono and stereo, the
# rates and bit rates the demo uses and the decoder's lowest rate, tones,
# sweeps and silence), each under the 64 KiB the fuzz run allows.
#   make-wma-seeds.sh <tumblewick-soundgen>
set -euo pipefail
soundgen=$1
out=$(cd "$(dirname "$0")" && pwd)/wma
mkdir -p "$out"
"$soundgen" --rate 22050 --bitrate 32000 "$out/mono-tone.wma" tone:440:0.4
"$soundgen" --rate 44100 --bitrate 64000 --stereo "$out/stereo-chirp.wma" chirp:200:2000:0.5:0.8
"$soundgen" --rate 8000 --bitrate 24000 "$out/lowest-rate.wma" tone:300:0.3 silence:0.2
"$soundgen" --rate 44100 --bitrate 32000 "$out/parts.wma" silence:0.1 tone:660:0.2:0.3 chirp:800:100:0.3
for file in "$out"/*.wma; do
  size=$(stat -c %s "$file")
  [ "$size" -le 65536 ] || { echo "make-wma-seeds: $file is $size bytes, over 64 KiB" >&2; exit 1; }
done
