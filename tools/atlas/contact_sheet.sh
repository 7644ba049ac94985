#!/usr/bin/env bash
# Renders every SVG under a folder into one labelled PNG grid, for reviewing art at a glance.
# usage: tools/atlas/contact_sheet.sh SOURCE_DIR OUT.png [CELL_SIZE] [COLUMNS]
# Each picture is scaled to fit its cell; a small grey box behind it shows the picture's bounds.
set -euo pipefail
src=$(cd "$1" && pwd)
out=$2
cell=${3:-160}
cols=${4:-10}
mapfile -t files < <(cd "$src" && find . -name '*.svg' | sed 's|^\./||' | sort)
n=${#files[@]}
rows=$(( (n + cols - 1) / cols ))
label=28
W=$(( cols * (cell + 16) + 16 ))
H=$(( rows * (cell + label + 16) + 16 ))
# librsvg only loads images from the sheet's own folder, so the sheet and a copy of the art
# share a scratch folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src" "$work/art"
sheet=$work/sheet.svg
{
  echo "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='$W' height='$H'>"
  echo "<rect width='100%' height='100%' fill='#FFF6EC'/>"
  for i in "${!files[@]}"; do
    f=${files[$i]}
    x=$(( 16 + (i % cols) * (cell + 16) ))
    y=$(( 16 + (i / cols) * (cell + label + 16) ))
    echo "<rect x='$x' y='$y' width='$cell' height='$cell' rx='12' fill='#F3E6EE'/>"
    echo "<image x='$((x + 8))' y='$((y + 8))' width='$((cell - 16))' height='$((cell - 16))' preserveAspectRatio='xMidYMid meet' xlink:href='art/$f'/>"
    echo "<text x='$((x + cell / 2))' y='$((y + cell + 20))' font-family='Quicksand' font-weight='bold' font-size='15' fill='#5B3A5E' text-anchor='middle'>${f%.svg}</text>"
  done
  echo "</svg>"
} > "$sheet"
rsvg-convert "$sheet" -o "$out"
echo "$out: $n pictures"
