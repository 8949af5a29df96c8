# drive: -s 1280x800 -f offline
# The drawing tool from the editor, for tests/drive/drive.sh (run from the
# project folder, -s 1280x800): home, plus, Edit, a photo from the gallery,
# the editor's Draw, two strokes, the brush chooser, a new layer and a
# stroke on it, then Done back in the editor.
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png

pause 4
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
click "${DRAW_X:-723}" 770   # Draw
pause 4
alive
shot 02-draw-page
drag 300 300 600 350
drag 300 420 650 380
pause 1
shot 03-strokes
click 672 779            # Brush: the chooser
pause 1
shot 04-brush-chooser
click 552 73             # the hard round brush
click 770 770            # OK
pause 1
click 1056 733           # Add a layer
pause 1
drag 200 600 800 600
pause 1
shot 05-second-layer
click 1230 57            # Done
pause 4
alive
shot 06-editor-drawn
