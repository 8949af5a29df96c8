# drive: -f offline -- @photos/coffee.png
# The tilt-shift, enhance and border tools reached from the editor's Tools
# column, for tests/drive/drive.sh with the picture as the program's
# argument (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -o SHOTS \
#     tests/drive/tilt-enhance-border.sh -- tests/photos/coffee.png
# Tilt-shift: the band dragged, its outer edge pulled, radial, inverted,
# Done. Enhance: the saturation slider, Done. Border: inside mode, the outer
# slider, the colour picker. Each control is found in the accessibility tree
# and each step checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
tool() {
  press tools --in Editor
  press "$1" --in Editor
  expect_page "$2"
}
done_to_editor() {
  press gen_done --in "$1"
  expect_page Editor
  expect gen_undo --in Editor
}

expect_page Editor
shot 01-editor
press tools --in Editor
expect tool_tilt_shift --in Editor
shot 02-tool-strip
press tool_tilt_shift --in Editor
expect_page TiltShift
shot 03-tilt-shift
drag_on "#TiltShift" 0.5,0.45 0.5,0.57   # the band, down
drag_on "#TiltShift" 0.5,0.5 0.5,0.45    # its outer edge, up
expect_page TiltShift
shot 04-tilt-shift-dragged
press gen_radial --role "radio button" --in TiltShift --at 0.1,0.5
expect gen_radial --role "radio button" --in TiltShift --checked
press invert --in TiltShift
expect_page TiltShift
shot 05-tilt-shift-radial-inverted
done_to_editor TiltShift
shot 06-editor-after-tilt-shift

tool tool_enhance EnhanceFilter
shot 07-enhance
press saturation --role "radio button" --in EnhanceFilter --at 0.1,0.5
expect saturation --role slider --in EnhanceFilter
drag_on saturation --role slider --in EnhanceFilter 0.05,0.5 0.7,0.5
shot 08-enhance-saturation
done_to_editor EnhanceFilter

tool gen_border BorderTool
shot 09-border
press gen_inside --role "radio button" --in BorderTool --at 0.1,0.5
expect gen_inside --role "radio button" --in BorderTool --checked
drag_on border_outer_border --role slider --in BorderTool 0.3,0.5 0.7,0.5   # the outer border wider
shot 10-border-inside
press gen_outer_color --in BorderTool
expect_screen PopupControl
expect %0 --in PopupControl                # its swatches
shot 11-border-colour-picker
