# drive: -f offline
# The adjust and curves pages as a user reaches them, for tests/drive/drive.sh
# (run from the project folder): the editor with a photo, Light (brightness
# dragged up), Structure, Curves (a point dragged down, Done), back on the
# adjust page with the curves result, Color, Temp (two sliders), B&W, Hue
# (the black-and-white question, "No"), Done into the editor; then the
# editor's own Curves tool, closed unchanged (no question).
# Coordinates are the window's at the drive's default 1600x1000 screen.
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png

pause 2
click 639 775             # the plus button
pause 1
click 537 712             # Edit
pause 2
click 436 85              # the photo sources
pause 1
click 502 397             # Choose From Gallery
pause 2
type "$photo"
key Return
pause 4
shot 01-editor
click 402 741             # Light
pause 3
shot 02-adjust-light
drag 640 744 806 744      # brightness up
pause 1
shot 03-adjust-brighter
click 1153 788            # Structure
pause 2
shot 04-adjust-structure
click 213 779             # Curves
pause 3
shot 05-curves
drag 664 635 664 700      # a point in the middle, dragged down
pause 1
shot 06-curves-point
click 1230 57             # Done
pause 3
shot 07-adjust-from-curves
click 1230 779            # Color
pause 2
shot 08-adjust-color
click 179 779             # Temp
pause 2
shot 09-adjust-temperature
click 241 779             # B&W
pause 2
shot 10-adjust-bw
click 120 779             # Hue: asks whether black and white stays
pause 2
shot 11-bw-question
click 735 420             # No
pause 2
shot 12-adjust-hue
alive
click 1230 57             # Done
pause 3
shot 13-editor-adjusted
alive
# Done wrote the adjusted photo as a new temporary file (they have no extension).
result=$(find "$work/qhome/temp" -type f -newer "$shots/11-bw-question.png" -print | head -1)
[[ -n $result ]] || { echo "adjust-road: no result picture was written"; exit 1; }
size=$(identify -format '%wx%h' "$result")
echo "adjust-road: result $result $size"
[[ $size == 600x400 ]] || { echo "adjust-road: the result is not the photo's size"; exit 1; }
click 64 741              # Tools
pause 2
click 60 474              # Curves
pause 3
shot 14-curves-from-editor
click 48 57               # Close: nothing changed, so nothing is asked
pause 2
shot 15-editor-again
alive
