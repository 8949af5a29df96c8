# drive: -f offline
# The square-fit tool from the editor's Tools panel, for tests/drive/drive.sh
# (run from the project folder): the editor on a photo, Tools, Square fit, the
# picture dragged over its blurred background, the colour background, a blue
# swatch, Done back in the editor. Coordinates are the window's at the drive's
# default 1600x1000 screen.
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
pause 2
click 639 775
pause 1
click 537 712
pause 2
click 639 122
pause 1
click 502 397
pause 2
type "$photo"
key Return
pause 4
alive
shot 01-editor
click 56 769
pause 2
shot 02-tools
click 60 660
pause 4
alive
shot 03-square-fit
drag 639 346 700 420
pause 1
shot 04-moved
click 63 723
pause 2
shot 05-colour
click 985 750
pause 1
shot 06-blue
click 1239 48
pause 4
alive
shot 07-editor-done
