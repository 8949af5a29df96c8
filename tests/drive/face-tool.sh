# drive: -f offline
# The face tool as a user reaches it, for tests/drive/drive.sh -s 1280x800
# (run from the project folder): the editor on a photo, its Face button,
# Face Fix painted in three strokes with the menu open, then Red eye opened
# from the menu and its Done, back to the face tool with the answer.
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png

pause 2
click 639 775             # the plus button
pause 1
click 537 712             # Edit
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
click 557 769             # Face
pause 4
alive
shot 02-face
click 237 745             # Face Fix
pause 4
shot 03-facefix
drag 300 300 900 300
drag 300 340 900 340
drag 300 380 900 380
pause 2
alive
shot 04-painted
click 101 745             # Red eye
pause 4
alive
shot 05-redeye
click 1230 57             # the red-eye page's Done
pause 4
alive
shot 06-back-in-face
