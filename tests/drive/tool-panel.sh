# drive: -f offline -- @photos/coffee.png
# The add page's tool panel as a user sees it, for tests/drive/drive.sh
# (run from the project folder, with the picture as the program's argument):
# the editor, Add photo from the gallery dialog, the photo selected with its
# options under the canvas, then its shadow option and a tilt on the pad.
# Coordinates are the window's at the drive's default 1600x1000 screen.
# shellcheck shell=bash disable=SC2154
photo=$photos/rocket.jpg

pause 4
shot 00-editor
click 1055 770           # Add photo
pause 2
click 639 122            # the header tip opens the source list
pause 1
click 502 397            # Choose From Gallery
pause 2
type "$photo"
key Return
pause 5
alive
shot 01-photo-selected
drag 1182 723 700 723    # the opacity slider to about half
pause 1
shot 02-half-opacity
click 191 765            # the Shadow option
pause 1
shot 03-shadow-option
drag 1241 692 1241 732   # a downward drag on the tilt pad
pause 1
shot 04-tilted
