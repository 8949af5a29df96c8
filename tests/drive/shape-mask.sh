# drive: -f offline -- @photos/coffee.png
# The shape mask as a user meets it, for tests/drive/drive.sh (run from the
# project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh tests/drive/shape-mask.sh \
#       -- tests/photos/coffee.png
# The editor's Tools and Shape mask buttons, a shape, the shown shape again
# for its settings, Invert, Draw and a stroke outside the shape that paints
# the photo back, Apply. Each control is found in the accessibility tree and
# each step checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page Editor
shot 00-editor
press tools --in Editor
expect tool_shape_mask --in Editor
shot 01-tools
press tool_shape_mask --in Editor
expect_page ShapeMask
shot 02-shape-mask
press %-1 --nth 1 --in ShapeMask          # the square
expect_page ShapeMask
shot 03-square
press %-1 --nth 1 --in ShapeMask          # the shown shape again: its settings
expect gen_opacity --role slider --in ShapeMask
shot 04-settings
press %-1 --nth 1 --in ShapeMask
press invert --in ShapeMask
expect_page ShapeMask
shot 05-inverted
press invert --in ShapeMask
press gen_draw --role "check box" --in ShapeMask
expect gen_apply --in ShapeMask                # draw mode: its own bar
drag_on "#ShapeMask" 0.28,0.05 0.4,0.18   # a stroke outside the shape that paints the photo back
shot 06-draw-stroke
press gen_apply --in ShapeMask
expect gen_draw --role "check box" --in ShapeMask   # draw mode left
shot 07-applied
