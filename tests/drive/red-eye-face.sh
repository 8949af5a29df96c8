# drive: -s 1280x800 -f offline -- @photos/astronaut.jpg
# Red eye and eye colour on a face, for tests/drive/drive.sh -s 1280x800
# (run from the project folder; the photo of a face as the program's
# argument, for example astronaut.png of the sample pictures the test photos
# come from). The editor's Face, Red eye, its ring dragged from the picture's
# middle onto the left eye, where it takes in the lids, the brow's lower edge
# and skin around the eye, Apply; then Color Eye, its ring onto the same eye,
# Apply. Crops of the eye are written beside the shots. Each control is
# found in the accessibility tree and each step checks the page it leads to
# (tests/drive/walk/steps.sh); the ring is drawn on the page's canvas, so its
# drags go at fractions of the page's largest unnamed area, the body that
# holds the canvas.
# shellcheck shell=bash disable=SC2154
# The eye on the red-eye and eye-colour pages, which show the picture larger
# than the face tools do.
eye() { convert "$shots/$1.png" -crop "$2" +repage -scale 400% "$shots/$1-eye.png"; }
expect_page Editor
press tool_face --in Editor
expect_page FaceTool
shot 01-face-tools
press "=Red eye" --role "list item" --in FaceTool
expect_page RedEye_Page
drag_on "#RedEye_Page" 0.5,0.4763 0.473,0.351 0.4461,0.2256   # the ring from the middle onto the left eye
expect_page RedEye_Page
shot 02-redeye-ring
eye 02-redeye-ring 140x110+500+152
press gen_apply --in RedEye_Page
expect gen_undo --in RedEye_Page
shot 03-redeye-applied
eye 03-redeye-applied 140x110+500+152
press gen_done --in RedEye_Page
expect_page FaceTool
press "=Color Eye" --role "list item" --in FaceTool
expect_page ColorEye_Page
expect "=Hue" --role slider --in ColorEye_Page   # a fixed word in every language
drag_on "#ColorEye_Page" 0.5,0.4235 0.476,0.315 0.4516,0.2058   # the ring onto the same eye
expect_page ColorEye_Page
shot 04-eye-colour-ring
eye 04-eye-colour-ring 120x100+518+142
press gen_apply --in ColorEye_Page
expect gen_undo --in ColorEye_Page
shot 05-eye-colour-applied
eye 05-eye-colour-applied 120x100+518+142
