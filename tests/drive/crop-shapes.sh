# drive: -f offline
# The free crop and the shape crop with its border, reached from the
# editor's buttons, for tests/drive/drive.sh (run from the project folder
# with QUORBEL_ASSETS=$PWD/assets): the editor opened as on the main road,
# Tools, Free crop, seven strokes over the cup, Done (the sign-in it asks for
# left with Escape); Tools, Shape crop, the
# heart, the window dragged left and made smaller by its handle, Done; the
# border page, the colour picker's red, a wider border, Done. Coordinates are
# the window's at the drive's default 1600x1000 screen.
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png

pause 2
click 639 775            # the plus button
pause 1
click 537 712            # Edit
pause 2
click 639 122            # the source list
pause 1
click 502 397            # Choose From Gallery
pause 2
type "$photo"
key Return
pause 4
alive
shot 01-editor

click 56 770             # Tools
pause 2
shot 02-tools
click 60 319             # Free crop
pause 2
shot 03-freecrop
for y in 120 170 220 270 320 370 420; do drag 470 "$y" 830 "$y"; done
pause 1
shot 04-freecrop-painted
click 1230 57            # Done: the cut goes to the editor, and its upload to the own stickers asks for a sign-in
pause 3
alive
shot 04a-sign-in
key Escape               # no sign-in
pause 2
alive
shot 05-editor-freecropped

click 56 770             # Tools
pause 2
click 60 350             # Shape crop
pause 2
shot 06-shapecrop
click 172 745            # the heart
drag 1000 400 820 360    # the window moved left
drag 624 692 560 600     # its corner handle: smaller
pause 1
shot 07-shapecrop-heart
click 1230 57            # Done
pause 3
shot 08-shapeborder
click 1249 768           # the colour swatch
pause 2
shot 09-border-colour
click 594 458            # red
click 773 649            # the picker's Done
pause 1
drag 332 768 518 768     # a wider border
pause 1
shot 10-border-red
click 1230 57            # Done
pause 3
alive
shot 11-editor-shape
