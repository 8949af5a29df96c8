# drive: -f offline -- @photos/coffee.png
# The add page as a user reaches it, for tests/drive/drive.sh (run from the
# project folder, with the picture as the program's argument): the editor, Add
# photo, the photo-source popup's gallery dialog, the photo on the add page,
# moved, erased in draw mode, applied, and the editor with the result. Coordinates are the window's at the
# drive's default 1600x1000 screen.
# shellcheck shell=bash disable=SC2154
photo=$photos/rocket.jpg

pause 4
shot 01-editor
click 1055 770           # Add photo
pause 2
shot 02-photo-source
click 639 122            # the header tip opens the source list
pause 1
click 502 397            # Choose From Gallery
pause 2
type "$photo"
key Return
pause 4
alive
shot 03-add-page-photo
drag 639 420 820 360     # the photo moved
pause 1
shot 04-moved
click 725 57             # Erase: draw mode
pause 1
shot 05-draw-mode
drag 700 365 900 365     # one erasing stroke across the photo
pause 1
shot 06-erased
click 1230 105           # Apply: the erasing stays
pause 2
click 1230 57            # Done: back to the editor with the photo in the picture
pause 4
alive
shot 07-editor-with-photo
