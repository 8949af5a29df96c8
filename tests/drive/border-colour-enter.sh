# drive: -f offline -- @photos/coffee.png
# Enter on the border tool's colour picker, for tests/drive/drive.sh with
# the picture as the program's argument (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -o SHOTS \
#     tests/drive/border-colour-enter.sh -- tests/photos/coffee.png
# The picker opened over the border tool, whose Done takes Enter: Enter
# closes the picker and leaves the tool on screen, before a swatch is tapped
# and after. Each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page Editor
press tools --in Editor
press gen_border --in Editor
expect_page BorderTool
shot 01-border

press gen_outer_color --in BorderTool
expect_screen PopupControl
expect %0 --in PopupControl                # its swatches
shot 02-picker
key Return
expect_page BorderTool
shot 03-after-enter

press gen_outer_color --in BorderTool
expect_screen PopupControl
press %0 --in PopupControl --at 0.2,0.1    # a swatch of the first row
expect_screen PopupControl
shot 04-swatch-tapped
key Return
expect_page BorderTool
shot 05-after-swatch-and-enter
