# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The motion tool from the editor's Tools panel, for tests/drive/drive.sh
# (run from the project folder) at 1280x800, the editor opened on a photo:
# Tools, Motion, the cup outlined with the mouse, the outline dragged to the
# right, Add, copies, Done back in the editor. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh); the strokes are fractions of the page's canvas.
# shellcheck shell=bash disable=SC2154
expect_page Editor
press tools --in Editor
press tool_motion --in Editor
expect_page Driftel
shot 01-motion-hint
# Around the cup.
drag_on "#Driftel" 0.484,0.028 0.548,0.042 0.611,0.098 0.658,0.196 0.666,0.308 0.651,0.420 0.619,0.531 \
  0.571,0.615 0.500,0.643 0.437,0.629 0.373,0.559 0.334,0.448 0.318,0.308 0.342,0.168 0.405,0.070 0.468,0.031 \
  0.484,0.028
expect_page Driftel
shot 03-outlined
# Dragged to the right and down.
drag_on "#Driftel" 0.484,0.364 0.516,0.378 0.548,0.392 0.579,0.406 0.611,0.420 0.643,0.434 0.674,0.448 0.706,0.462
expect_page Driftel
shot 04-trail
press "=Add" --role "radio button" --in Driftel --at 0.2,0.5
expect "=Add" --role "radio button" --in Driftel --checked
drag_on "@slider" --in Driftel 0.12,0.5 0.33,0.5   # the count up
shot 05-added
press gen_done --in Driftel
expect_page Editor
expect gen_undo --in Editor
shot 06-editor-done
