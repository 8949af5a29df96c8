# drive: -s 1280x800 -f offline
# Five drawing layers, one dragged to another place in the layer list and
# painted on, for tests/drive/drive.sh -s 1280x800 (run from the project
# folder): home, plus, Edit, a photo from the gallery, the editor's Draw,
# three more layers, a stroke on the top one, that row dragged down the list,
# a second stroke, and Done back in the editor. The highlight stays on the dragged layer and the
# stroke lands on it.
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
click "${DRAW_X:-723}" 770   # Draw
pause 4
alive
for _ in 1 2 3; do
  click 1056 733         # Add a layer
  pause 1
done
drag 250 200 650 220     # a stroke on the top layer, which is selected
pause 1
shot 01-five-layers
# The top row, dragged step by step down the list as a hand does.
xdotool mousemove --window "$win" "${ROW_X:-1140}" "${ROW0_Y:-193}" mousedown 1; sleep 0.2
for y in $(seq "${ROW0_Y:-193}" 12 "${ROW3_Y:-598}"); do xdotool mousemove --window "$win" "${ROW_X:-1140}" "$y"; sleep 0.05; done
xdotool mouseup 1; sleep 0.5
shot 02-dragged
drag 250 450 650 480     # a second stroke: on the dragged, still selected layer
pause 1
shot 03-painted
click 1230 57            # Done
pause 4
alive
shot 04-editor-drawn
