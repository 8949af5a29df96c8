# drive: -s 1280x800 -f offline
# Face Fix at its strongest and red eye on a face, for tests/drive/drive.sh
# -s 1280x800 (run from the project folder; FACE_PHOTO names the photo):
#   QUORBEL_ASSETS=$PWD/assets FACE_PHOTO=PHOTO tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/face-fix-top.sh
# home, plus, Edit, the gallery dialog, the editor's Face button, Face Fix
# with its slider at the top and strokes across the face, Apply, then Red eye
# with its ring moved onto an eye and widened, and its Apply. Each control is
# found in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh); the strokes and the ring are drawn at
# fractions of the tool's area, where the photo lies at this screen.
# shellcheck shell=bash disable=SC2154
photo=${FACE_PHOTO:-$photos/coffee.png}
open_editor "$photo"
press tool_face --in Editor
expect_page FaceTool
press "=Face Fix" --role "list item" --in FaceTool
expect gen_undo --in FaceTool
shot 01-facefix
drag_on "=Max Blur" --role slider --in FaceTool 0.157,0.5 0.6,0.5 0.999,0.5   # its handle to the top
expect_page FaceTool
shot 02-facefix-100
# Strokes across the face, moved step by step as a hand does.
for fy in 0.19 0.26 0.32 0.39 0.45 0.52 0.59 0.65; do
  drag_on "#FaceTool" 0.36,$fy 0.45,$fy 0.55,$fy 0.64,$fy
done
expect_page FaceTool
shot 03-facefix-100-painted
press gen_apply --in FaceTool
expect_page FaceTool
press "=Red eye" --role "list item" --in FaceTool
expect_page RedEye_Page
shot 04-redeye
# The ring onto the left eye, then a little larger so that it takes in the
# lids and the brow's lower edge.
drag_on "#RedEye_Page" 0.5,0.471 0.47,0.459 0.45,0.445 0.42,0.424
drag_on "#RedEye_Page" 0.45,0.478 0.46,0.49 0.465,0.5 0.473,0.517
expect_page RedEye_Page
shot 05-ring-on-eye
press gen_apply --in RedEye_Page
expect_page RedEye_Page
shot 06-redeye-applied
