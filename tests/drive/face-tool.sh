# drive: -f offline
# The face tool as a user reaches it, for tests/drive/drive.sh -s 1280x800
# (run from the project folder): the editor on a photo, its Face button,
# Face Fix painted in three strokes with the menu open, then Red eye opened
# from the menu and its Done, back to the face tool with the answer.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
open_editor "$photo"
shot 01-editor
press tool_face --in Editor
expect_page FaceTool
shot 02-face
press "=Face Fix" --role "list item" --in FaceTool
expect gen_undo --in FaceTool
shot 03-facefix
drag_on "#FaceTool" 0.25,0.4 0.75,0.4
drag_on "#FaceTool" 0.25,0.45 0.75,0.45
drag_on "#FaceTool" 0.25,0.5 0.75,0.5
expect_page FaceTool
shot 04-painted
press "=Red eye" --role "list item" --in FaceTool
expect_page RedEye_Page
shot 05-redeye
press gen_done --in RedEye_Page
expect_page FaceTool
shot 06-back-in-face
