#!/usr/bin/env bash
# Runs the program on a copy of its packaged files whose Hearts sticker
# "Heart outline" is a 350 KB SVG of 50,000 nested <g> elements around one
# path, deeper than any reader of the program follows. For
# tests/drive/drive.sh, which starts the program in a fresh QUORBEL_HOME and
# runs it through this script with -x, naming the program in QUORBEL_PROGRAM:
#   tests/drive/drive.sh -x tests/drive/with-deep-sticker.sh tests/drive/deep-sticker.py
# The program runs in this process (exec), so drive.sh finds its window.
set -euo pipefail
: "${QUORBEL_HOME:?the home folder of the program}"
program=${QUORBEL_PROGRAM:?the program to run (build/app/quorbel)}
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
assets=$QUORBEL_HOME/deep-assets
rm -rf "$assets"
cp -r "$project/assets" "$assets"
python3 - "$assets/Assets/stickers/hearts/heart_outline.svg" <<'PY'
import sys
depth = 50000
with open(sys.argv[1], "w") as svg:
    svg.write('<?xml version="1.0" encoding="UTF-8"?>\n'
              '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">')
    svg.write("<g>" * depth)
    svg.write('<path fill="#d4143a" d="M128,220 C60,170 20,130 20,80 C20,45 45,20 78,20 C100,20 118,32 128,50 '
              'C138,32 156,20 178,20 C211,20 236,45 236,80 C236,130 196,170 128,220 Z"/>')
    svg.write("</g>" * depth)
    svg.write("</svg>\n")
PY
export QUORBEL_ASSETS=$assets
exec "$program" "$@"
