# drive: -f offline -- @photos/coffee.png
# A sticker's settings on the add page, for tests/drive/drive.sh (run from
# the project folder, with the picture as the program's argument): the editor,
# Stickers, Hearts, the red heart added, its colour option and a blue fill.
# Coordinates are the window's at the drive's default 1600x1000 screen.
# shellcheck shell=bash disable=SC2154
pause 4
click 807 769            # Stickers
pause 4
click 113 105            # the Hearts category
pause 3
click 66 240             # the red heart
pause 2
click 1235 52            # Add (1)
pause 6
alive
shot 01-sticker-selected
click 177 765            # the Colour option
pause 1
shot 02-colour-option
click 752 697            # a blue swatch
pause 2
shot 03-blue-fill
