# The font chooser from the add page, for ../shared/tools/drive.sh -s 1280x800:
# the editor road, Text, "Hello", Done, the font tool's More fonts, My fonts, a preview.
# shellcheck shell=bash
photo=/work/shared/testdata/photos/coffee.png
pause 2
click 639 775
pause 1
click 537 712
pause 2
click 639 104
pause 1
click 465 329
pause 2
type "$photo"
key Return
pause 4
alive
shot 06-editor
click 1216 770
pause 2
type "Hello"
pause 1
shot 07-input
click 1227 18
pause 3
shot 08-addpage
click 43 671
pause 2
shot 09-chooser
click 785 370
pause 3
shot 10-desktop-fonts
click 222 661
pause 1
shot 11-picked
