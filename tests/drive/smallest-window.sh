# drive: -s 960x640 -f offline -- @photos/coffee.png
# Every page of the editor and the settings at the window's smallest size,
# for tests/drive/drive.sh -s 960x640 started on a photo (run from the
# project folder):
#   tests/drive/drive.sh -s 960x640 -o SHOTS tests/drive/smallest-window.sh -- tests/photos/coffee.png
# The editor, its Tools column and each of its tools, each page of its foot
# strip, then the home page, the signed-out profile and the settings with
# their language and about views. Each page is left by the window's arrow.
# Coordinates are the window's (960x640), where the foot strip takes two rows.
# shellcheck shell=bash disable=SC2154
back() { click 24 18; pause "${1:-3}"; }
pause 5
alive
shot 01-editor
click 57 581; pause 2; shot 02-tools
# A tap beside the column closes it.
click 600 300; pause 2
n=3
for y in 103 134 165 196 227 258 289 320 351 382 413 444 475 506 537; do
  click 57 581; pause 2
  click 69 "$y"; pause 5; shot "$(printf '%02d' "$n")-tool-at-$y"; back
  n=$((n + 1))
  alive
done
for spot in "143 581 effect" "230 581 auto-edit" "316 581 color" "402 581 light" "488 581 structure" \
            "575 581 face" "661 581 cutout" "747 581 draw" "833 581 stickers" "57 612 frames" \
            "146 612 lens-flare" "238 612 add-photo" "327 612 text" "413 612 shop"; do
  set -- $spot
  click "$1" "$2"; pause 6; shot "$(printf '%02d' "$n")-$3"; back
  n=$((n + 1))
  alive
done
back; shot 40-home
click 844 614; pause 3; shot 41-profile
click 910 21; pause 3; shot 42-settings
click 160 119; pause 3; shot 43-language
click 160 165; pause 3; shot 44-about
alive
