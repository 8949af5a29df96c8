# drive: -s 1280x800 -f offline
# Five drawing layers, one dragged to another place in the layer list and
# painted on, for tests/drive/drive.sh -s 1280x800 (run from the project
# folder): home, plus, Edit, a photo from the gallery, the editor's Draw,
# three more layers, a stroke on the top one, that row dragged down the list,
# a second stroke, and Done back in the editor. The highlight stays on the
# dragged layer and the stroke lands on it. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh); the strokes are drawn at fractions of the
# drawing area, the row dragged at fractions of the layer list.
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
open_editor "$photo"
press gen_draw --in Editor
expect_page DrawPage
expect %0 --nth 1 --in DrawPage
for _ in 1 2 3; do
  press "=Add" --in DrawPage          # Add a layer
done
expect %0 --nth 4 --in DrawPage         # five rows
drag_on "#DrawPage" 0.247,0.173 0.45,0.19 0.641,0.203   # a stroke on the top layer, which is selected
expect_page DrawPage
shot 01-five-layers
# The top row, dragged step by step down the list as a hand does.
drag_on @list --in DrawPage 0.46,0.04 0.46,0.1 0.46,0.16 0.46,0.22 0.46,0.28 0.46,0.32
expect %0 --nth 4 --in DrawPage
expect_page DrawPage
shot 02-dragged
drag_on "#DrawPage" 0.247,0.548 0.45,0.57 0.641,0.593   # a second stroke: on the dragged, still selected layer
shot 03-painted
press gen_done --in DrawPage
expect_page Editor
shot 04-editor-drawn
