# drive: -f offline
# The free crop and the shape crop with its border, reached from the
# editor's buttons, for tests/drive/drive.sh (run from the project folder
# with QUORBEL_ASSETS=$PWD/assets): the editor opened as on the main road,
# Tools, Free crop, seven strokes over the cup, Done (the sign-in it asks for
# left with Escape); Tools, Shape crop, the heart, the window dragged left,
# Done; the border page, the colour picker, a wider border, Done. Each control
# is found in the accessibility tree and each step checks the pages it leads
# to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
open_editor "$photo"
shot 01-editor

press tools --in Editor
expect gen_free_crop --in Editor
shot 02-tools
press gen_free_crop --in Editor
expect_page FreeCrop
shot 03-freecrop
for y in 0.15 0.25 0.35 0.45 0.55 0.65 0.75; do drag_on gen_photo --in FreeCrop "0.35,$y" "0.65,$y"; done
shot 04-freecrop-painted
press gen_done --in FreeCrop             # the cut goes to the editor, and its upload to the own stickers asks for a sign-in
expect_page LoginPage
shot 04a-sign-in
key Escape                               # no sign-in
expect_page Editor
expect gen_undo --in Editor
shot 05-editor-freecropped

press tools --in Editor
press tool_shape_crop --in Editor
expect_page ShapeCrop
shot 06-shapecrop
press "=Shape 4" --in ShapeCrop          # the heart
drag_on "#ShapeCrop" 0.75,0.5 0.6,0.45   # the window moved left
expect_page ShapeCrop
shot 07-shapecrop-heart
press gen_done --in ShapeCrop
expect_page ShapeBorder
shot 08-shapeborder
press "=Border color" --in ShapeBorder   # the colour swatch
expect_screen PopupControl
shot 09-border-colour
press %0 --nth 2 --in PopupControl       # a swatch
press gen_done --in PopupControl         # the picker's Done
expect_page ShapeBorder
drag_on "@slider" --in ShapeBorder 0.2,0.5 0.4,0.5   # a wider border
expect_page ShapeBorder
shot 10-border-red
press gen_done --in ShapeBorder
expect_page Editor
shot 11-editor-shape
