# drive: -s 1280x800 -f offline -- @photos/coffee.png
# The colour-eye page's ring made small, then moved from its centre, for
# tests/drive/drive.sh -s 1280x800 (run from the project folder), on a photo:
#   tests/drive/drive.sh -s 1280x800 tests/drive/color-eye-ring.sh -- tests/photos/coffee.png
# The editor's Face, Color Eye: the ring at the picture's centre; its handle
# dragged in until the ring is at its smallest, where the handle lies over
# the centre; a drag from the centre moves the ring, the handle's own corner
# still resizes it. Each control is found in the accessibility tree and each
# step checks the page it leads to (tests/drive/walk/steps.sh); the ring and
# its handle are drawn on the page's canvas, so the drags go at fractions of
# the page's largest unnamed area, the body that holds the canvas.
# shellcheck shell=bash disable=SC2154
expect_page Editor
press tool_face --in Editor
expect_page FaceTool
press effect_color_eye --in FaceTool
expect_page ColorEye_Page
expect effect_hue --role slider --in ColorEye_Page
shot 01-ring
drag_on "#ColorEye_Page" 0.526,0.467 0.4375,0.467  # the handle, in until the ring is at its smallest
expect_page ColorEye_Page
shot 02-ring-small
drag_on "#ColorEye_Page" 0.5,0.4235 0.375,0.282       # from the centre: the ring moves
expect_page ColorEye_Page
shot 03-ring-moved
