#!/usr/bin/env bash
# Runs the program on a copy of its packaged files whose Hearts stickers
# hold two drawn with symbols: "Heart balloon" is a symbol of a heart used
# twice (it must draw), "Heart outline" only uses a symbol the file does not
# hold (it cannot draw, and must be refused with a message). For
# tests/drive/drive.sh, which starts the program in a fresh QUORBEL_HOME and
# runs it through this script with -x, naming the program in QUORBEL_PROGRAM:
#   tests/drive/drive.sh -x tests/drive/with-symbol-stickers.sh tests/drive/symbol-stickers.py
# The program runs in this process (exec), so drive.sh finds its window.
set -euo pipefail
: "${QUORBEL_HOME:?the home folder of the program}"
program=${QUORBEL_PROGRAM:?the program to run (build/app/quorbel)}
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
assets=$QUORBEL_HOME/symbol-assets
rm -rf "$assets"
cp -r "$project/assets" "$assets"
hearts=$assets/Assets/stickers/hearts
cat >"$hearts/heart_balloon.svg" <<'SVG'
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="256" height="256" viewBox="0 0 256 256">
  <symbol id="s" viewBox="0 0 100 100">
    <path fill="#d4143a" d="M50,88 C20,64 6,48 6,30 C6,16 17,6 30,6 C39,6 46,11 50,18 C54,11 61,6 70,6 C83,6 94,16 94,30 C94,48 80,64 50,88 Z"/>
  </symbol>
  <use href="#s" x="8" y="8" width="150" height="150"/>
  <use xlink:href="#s" x="120" y="120" width="120" height="120"/>
</svg>
SVG
cat >"$hearts/heart_outline.svg" <<'SVG'
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <use href="#s" width="256" height="256"/>
</svg>
SVG
export QUORBEL_ASSETS=$assets
exec "$program" "$@"
