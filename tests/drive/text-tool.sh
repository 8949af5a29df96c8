# The text tool as a user walks it, for ../shared/tools/drive.sh -s 1280x800 (run
# from the project folder): the editor with a photo, Text, "Hello" typed, Done,
# and the add page showing the item.
# shellcheck shell=bash disable=SC2154
photo=/work/shared/testdata/photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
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
shot 01-editor
click 1195 770
pause 2
type "Hello"
pause 1
shot 02-text-input
pause 1
click 1228 18
pause 3
alive
shot 03-add-page
