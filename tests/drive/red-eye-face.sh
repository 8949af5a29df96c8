# drive: -s 1280x800 -f offline -- @photos/astronaut.jpg
# Red eye and eye colour on a face, for tests/drive/drive.sh -s 1280x800
# (run from the project folder; the photo of a face as the program's
# argument, for example astronaut.png of the sample pictures the test photos
# come from). The editor's Face, Red eye, its ring dragged from the picture's
# middle onto the left eye, where it takes in the lids, the brow's lower edge
# and skin around the eye, Apply; then Color Eye, its ring onto the same eye,
# a colour, Apply. Crops of the eye are written beside the shots.
# shellcheck shell=bash disable=SC2154
# The ring from the picture's middle (x y) onto the eye (x y) in steps.
ring_onto_eye() {
  xdotool mousemove --window "$win" "$1" "$2" mousedown 1; sleep 0.1
  for k in 1 2 3 4 5; do
    xdotool mousemove --window "$win" $(($1 + ($3 - $1) * k / 5)) $(($2 + ($4 - $2) * k / 5)); sleep 0.05
  done
  xdotool mouseup 1; sleep 0.5
}
# The eye on the red-eye and eye-colour pages, which show the picture larger
# than the face tools do.
eye() { convert "$shots/$1.png" -crop "$2" +repage -scale 400% "$shots/$1-eye.png"; }
pause 5
click 557 769             # Face
pause 6
alive
shot 01-face-tools
click 101 745             # Red eye
pause 4
ring_onto_eye 640 397 571 207
pause 1
shot 02-redeye-ring
eye 02-redeye-ring 140x110+500+152
click 1230 772            # Apply
pause 4
alive
shot 03-redeye-applied
eye 03-redeye-applied 140x110+500+152
click 1230 57             # Done
pause 4
click 169 745             # Color Eye
pause 4
ring_onto_eye 640 357 578 192
pause 1
shot 04-eye-colour-ring
eye 04-eye-colour-ring 120x100+518+142
click 1230 662            # Apply
pause 4
alive
shot 05-eye-colour-applied
eye 05-eye-colour-applied 120x100+518+142
