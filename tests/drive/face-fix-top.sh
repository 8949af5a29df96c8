# drive: -s 1280x800 -f offline
# Face Fix at its strongest and red eye on a face, for tests/drive/drive.sh
# -s 1280x800 (run from the project folder; FACE_PHOTO names the photo):
# home, plus, Edit, the gallery dialog, the editor's Face button, Face Fix
# with its slider at the top and strokes across the face, Apply, then Red eye
# with its ring moved onto an eye and widened, and its Apply.
# shellcheck shell=bash disable=SC2154
photo=${FACE_PHOTO:-$photos/coffee.png}

pause 2
click 639 775             # the plus button
pause 1
click 537 712             # Edit
pause 2
click 639 122             # the header tip opens the source list
pause 1
click 502 397             # Choose From Gallery
pause 2
type "$photo"
key Return
pause 4
alive
click 557 769             # Face
pause 4
alive
click 237 745             # Face Fix
pause 4
shot 01-facefix
drag "${SLIDER_FROM_X:-202}" "${SLIDER_Y:-633}" "${SLIDER_TO_X:-1275}" "${SLIDER_Y:-633}"  # the slider to its top
pause 5
shot 02-facefix-100
# Strokes across the face, moved step by step as a hand does.
stroke() {
  xdotool mousemove --window "$win" "$1" "$3" mousedown 1; sleep 0.05
  for x in $(seq "$1" 20 "$2"); do xdotool mousemove --window "$win" "$x" "$3"; sleep 0.02; done
  xdotool mouseup 1; sleep 0.2
}
for y in 180 230 280 330 380 430 480 530; do stroke 460 820 "$y"; done
pause 3
alive
shot 03-facefix-100-painted
click 1058 57             # Apply
pause 3
click 101 745             # Red eye
pause 5
alive
shot 04-redeye
# The ring onto the left eye, then a little larger so that it takes in the
# lids and the brow's lower edge.
xdotool mousemove --window "$win" 640 393 mousedown 1; sleep 0.1
for p in 620:386 600:379 580:372 560:365 537:357; do xdotool mousemove --window "$win" "${p%:*}" "${p#*:}"; sleep 0.05; done
xdotool mouseup 1; sleep 0.5
xdotool mousemove --window "$win" 576 398 mousedown 1; sleep 0.1
for p in 584:406 592:414 600:422 606:428; do xdotool mousemove --window "$win" "${p%:*}" "${p#*:}"; sleep 0.05; done
xdotool mouseup 1; sleep 0.5
shot 05-ring-on-eye
click 1230 772            # Apply
pause 3
alive
shot 06-redeye-applied
