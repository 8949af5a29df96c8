# drive: -f offline -- @photos/coffee.png
# The mask page as a user meets it, for tests/drive/drive.sh (run from the
# project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh tests/drive/mask-page.sh \
#       -- tests/photos/coffee.png
# The editor's Tools and Mask buttons, the turns that wait for a mask, the
# Bokeh mask, turned left and right, the settings (opacity and blend mode)
# opened and closed, Draw and a stroke that erases the mask,
# Apply, Done back in the editor. Each control is found in the accessibility
# tree and each step checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page Editor
press tools --in Editor
press gen_mask --in Editor
expect_page MaskPage
shot 01-mask-page
expect gen_turn_left --off --in MaskPage     # nothing to turn yet
expect gen_turn_right --off --in MaskPage
press "=Bokeh" --role "list item" --in MaskPage
expect_page MaskPage
shot 02-bokeh
press gen_turn_left --in MaskPage
press gen_turn_right --in MaskPage
expect_page MaskPage
press button_settings --role "check box" --in MaskPage
expect button_settings --role "check box" --in MaskPage --checked
shot 03-settings
press button_settings --role "check box" --in MaskPage
press gen_draw --in MaskPage
drag_on "#MaskPage" 0.3,0.35 0.7,0.5     # a stroke that erases the mask
expect_page MaskPage
shot 04-stroke
press gen_apply --in MaskPage
press gen_done --in MaskPage
expect_page Editor
expect gen_undo --in Editor
shot 05-editor-masked
