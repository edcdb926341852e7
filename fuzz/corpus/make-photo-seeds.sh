#!/usr/bin/env bash
# Writes the seeds of fuzz_photo into photo/: the art tool's sample photo
# (build/sample-photo, or the file given), made small, in each kind of file
# a camera or a program writes: baseline and progressive JPEG, 4:2:0 and
# 4:4:4, grey, CMYK, turned by its Exif orientation, GIF (one frame and
# two), BMP plain and run-length coded. Uses ImageMagick's convert.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
photo=${1:-$here/../../build/sample-photo/sample-photo.bmp}
out=$here/photo
mkdir -p "$out"
small=(-resize 64x48! -strip)
convert "$photo" "${small[@]}" -quality 80 -sampling-factor 2x2 "$out/baseline.jpg"
convert "$photo" "${small[@]}" -quality 80 -interlace JPEG "$out/progressive.jpg"
convert "$photo" "${small[@]}" -quality 80 -sampling-factor 1x1 "$out/full-colour.jpg"
convert "$photo" "${small[@]}" -quality 80 -colorspace Gray "$out/grey.jpg"
convert "$photo" "${small[@]}" -quality 80 -colorspace CMYK "$out/cmyk.jpg"
# The Exif orientation 6 (a quarter turn clockwise) after the start of the image.
exif='\xFF\xE1\x00\x22Exif\x00\x00II*\x00\x08\x00\x00\x00\x01\x00\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00\x00\x00\x00\x00'
{ head -c 2 "$out/baseline.jpg"; printf "$exif"; tail -c +3 "$out/baseline.jpg"; } > "$out/turned.jpg"
convert "$photo" "${small[@]}" -colors 64 "$out/photo.gif"
convert "$photo" "${small[@]}" -colors 16 \( +clone -flop \) -set delay 50 "$out/two-frames.gif"
convert "$photo" "${small[@]}" -type TrueColor BMP3:"$out/photo.bmp"
convert "$photo" "${small[@]}" -colors 16 -compress RLE BMP3:"$out/run-length.bmp"
