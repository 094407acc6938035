#!/usr/bin/env bash
# Draws the program's icon (a gold "T" on a green tile) and writes it in every form the programs
# need: tamberlode.ico for the Windows program, and the PNG files of the Linux desktop's icon
# theme (hicolor) at its usual sizes. Run once by hand with ImageMagick; the files are kept in
# the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert -size 256x256 xc:none \
  -fill '#2f6b55' -draw 'roundrectangle 8,8 247,247 40,40' \
  -fill '#f2c14e' -draw 'rectangle 52,56 203,92' -draw 'rectangle 110,92 145,204' \
  "$work/icon.png"
convert "$work/icon.png" -define icon:auto-resize=48,32,16 app/main/tamberlode.ico
for size in 16 22 24 32 48 64 128 256; do
  convert "$work/icon.png" -resize "${size}x${size}" -strip "PNG32:packaging/linux/icons/$size.png"
done
