# drive: -f offline
# The clone page reached from the editor's Clone button, for
# tests/drive/drive.sh (run from the project folder): home, plus, Edit, the
# gallery dialog, the editor, Tools, Clone, a source tap, a stroke 120 px to
# its right (the markers show while it runs), Done back in the editor.
# Coordinates are the window's at the drive's default 1600x1000 screen.
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png

pause 2
click 639 775            # the plus button
pause 1
click 537 712            # Edit
pause 2
click 639 122            # the header tip opens the source list
pause 1
click 502 397            # Choose From Gallery
pause 2
type "$photo"
key Return
pause 4
alive
shot 01-editor
click 56 770             # Tools
pause 1
shot 02-tools
click 60 536             # Clone
pause 3
alive
shot 03-clone-page
click 760 540            # the source: the spoon
pause 1
shot 04-source-picked
# A stroke from 150 px right of the source, held for a shot of the markers.
xdotool mousemove --window "$win" 910 500 mousedown 1
for y in 510 520 530 540 550 560 570 580 590 600; do
  xdotool mousemove --window "$win" 910 "$y"; sleep 0.05
done
pause 1
shot 05-stroke-markers
xdotool mouseup 1
pause 1
shot 06-stroke-done
click 1230 57            # Done
pause 4
alive
shot 07-editor-cloned
