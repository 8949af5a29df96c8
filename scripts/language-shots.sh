#!/usr/bin/env bash
# Screenshots of the home page, the settings list and the editor in each of the
# 19 languages, and one montage per page, under the folder given (build/language-shots).
# The language comes from the system's languages (LANGUAGE), as on a machine set
# to that language, with no language chosen in the settings.
#   scripts/language-shots.sh [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/language-shots}
languages=(en ar bn de es fr hi hy id it ja ko pl pt ru th tr vi zh)
mkdir -p "$out"
for code in "${languages[@]}"; do
  LANGUAGE=$code LC_ALL=C.UTF-8 tests/drive/drive.sh -s 1280x800 -o "$out/$code" tests/drive/language-pages.sh \
    | grep -v '^shot ' | sed "s/^/$code: /"
done
for page in 01-home 02-settings 03-editor; do
  args=()
  for code in "${languages[@]}"; do
    [[ -r $out/$code/$page.png ]] && args+=(-label "$code" "$out/$code/$page.png")
  done
  montage "${args[@]}" -geometry 640x400+4+4 -tile 5x4 -pointsize 20 "$out/$page-montage.png"
done
