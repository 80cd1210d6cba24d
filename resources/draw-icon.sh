#!/usr/bin/env bash
# Draws the program's icon (a console prompt on a dark rounded square) into the
# source images (16, 32 and 48 for the window and the Windows icon file, 256 for
# the desktop's icon theme and software centres). Each size is scaled down from
# one large drawing, so the small ones stay anti-aliased without hand tuning.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 256; do
    convert -size 384x384 xc:none \
        -fill '#1d2330' -stroke '#465066' -strokewidth 16 \
        -draw "roundrectangle 16,16 368,368 72,72" \
        -stroke none -fill '#3ddc6f' \
        -draw "polygon 84,104 140,104 228,192 140,280 84,280 172,192" \
        -draw "rectangle 232,240 312,280" \
        -filter Triangle -resize "${size}x${size}" -strip "PNG32:veltrane-$size.png"
done
# The icon group's image order: 32, then 16, then 48.
convert veltrane-32.png veltrane-16.png veltrane-48.png veltrane.ico
