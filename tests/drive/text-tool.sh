# drive: -s 1280x800 -f offline
# The text tool as a user walks it, for tests/drive/drive.sh -s 1280x800 (run
# from the project folder): the editor with a photo, Text, "Hello" typed, Done,
# the add page showing the item, its font tool's More fonts (the font chooser),
# My fonts and a desktop font picked for the item.
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
pause 2
click 639 775
pause 1
click 537 712
pause 2
click 443 85              # the header tip opens the source list
pause 1
click 502 397             # Choose From Gallery
pause 2
type "$photo"
key Return
pause 4
alive
shot 01-editor
click 1140 770           # Text
pause 2
type "Hello"
pause 1
shot 02-text-input
pause 1
click 1228 57            # Done
pause 3
alive
shot 03-add-page
click 43 671             # More fonts
pause 2
shot 04-font-chooser
click 797 500            # My fonts
pause 3
shot 05-desktop-fonts
click 222 692            # the second preview
pause 1
alive
shot 06-font-picked
