# drive: -s 1280x800 -f offline -- @photos/coffee.png
# A tilted picture through the face tool, for tests/drive/drive.sh -s 1280x800
# (run from the project folder with the picture as the program's argument):
# Perspective tilted and Done, so that the picture has clear corners; then
# Face Fix painted, applied and Done twice (the first leaves draw mode).
# The shots show the corners: in 03-editor they are the page's background,
# as in 01-perspective, not black. Each step checks the page it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page Editor
press tools --in Editor
press tool_perspective --in Editor
expect_page Perspective
drag_on effect_param_angle --in Perspective 0.5,0.5 0.44,0.5
expect_page Perspective
press gen_done --in Perspective
expect_page Editor
shot 01-perspective
press tool_face --in Editor
expect_page FaceTool
press "=Face Fix" --role "list item" --in FaceTool
expect gen_undo --in FaceTool
drag_on "#FaceTool" 0.36,0.4 0.45,0.4 0.55,0.4 0.64,0.4
press gen_apply --in FaceTool
expect_page FaceTool
shot 02-facefix
press gen_done --in FaceTool
expect_page FaceTool
press gen_done --in FaceTool
expect_page Editor
shot 03-editor
