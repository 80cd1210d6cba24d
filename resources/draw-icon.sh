#!/usr/bin/env bash
# Draws the program's icon (a console prompt on a dark rounded square) into the
# source images: 16, 32, 48 and 256 for the window on Linux and the desktop's
# icon theme, and the Windows icon file with every size Windows picks from 100 %
# to 400 % scaling. Each size is scaled down from one large drawing, so the
# small ones stay anti-aliased without hand tuning.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

draw() { # size, output
    convert -size 384x384 xc:none \
        -fill '#1d2330' -stroke '#465066' -strokewidth 16 \
        -draw "roundrectangle 16,16 368,368 72,72" \
        -stroke none -fill '#3ddc6f' \
        -draw "polygon 84,104 140,104 228,192 140,280 84,280 172,192" \
        -draw "rectangle 232,240 312,280" \
        -filter Triangle -resize "${1}x${1}" -strip "PNG32:$2"
}

for size in 16 32 48 256; do
    draw "$size" "veltrane-$size.png"
done

# The icon group's images: 32 first (the size the window asks for at 100 %),
# then the others from small to large; 256 is stored as PNG.
ico_sizes=(32 16 20 24 40 48 64 256)
images=()
for size in "${ico_sizes[@]}"; do
    draw "$size" "$work/$size.png"
    images+=("$work/$size.png")
done
convert "${images[@]}" veltrane.ico
