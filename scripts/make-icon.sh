#!/bin/sh
# Draws the programs' icon (src/programs/resources/backup.ico) with ImageMagick: a blue tile
# with a white arrow going down into a drive, the suite's window colour RGB(200, 200, 255)
# for the drive. Sizes 16, 32 and 48. The .ico is committed; run this only to change it.
#   sh scripts/make-icon.sh [OUTPUT.ico]
set -eu
out=${1:-"$(dirname "$0")/../src/programs/resources/backup.ico"}
command -v convert >/dev/null || { echo "make-icon: ImageMagick's convert is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One drawing at 256 x 256, scaled down for each size.
convert -size 256x256 xc:none \
  -fill '#2B4C9B' -stroke '#162A5C' -strokewidth 8 -draw 'roundrectangle 8,8 247,247 36,36' \
  -fill '#C8C8FF' -stroke '#162A5C' -strokewidth 8 -draw 'roundrectangle 40,170 215,226 12,12' \
  -fill '#2BB04A' -stroke none -draw 'circle 190,198 200,198' \
  -fill white -stroke none \
  -draw 'rectangle 104,34 151,112' \
  -draw 'polygon 70,104 185,104 128,160' \
  "$work/icon-256.png"
for size in 16 32 48; do
  convert "$work/icon-256.png" -filter Lanczos -resize "${size}x${size}" "PNG32:$work/icon-$size.png"
done
convert "$work/icon-16.png" "$work/icon-32.png" "$work/icon-48.png" "$out"
echo "make-icon: wrote $out"
