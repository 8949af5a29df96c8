# drive: -s 1280x800 -f offline -- @photos/coffee.png
# Tool pages whose pictures and hints once sat wrong, for tests/drive/drive.sh
# -s 1280x800 (run from the project folder), on a photo:
#   tests/drive/drive.sh -s 1280x800 tests/drive/layout-bands.sh -- tests/photos/coffee.png
# The shape mask (the picture down to the shape strip), square fit's colour
# swatches (the chosen one in its own colour), the effect page's gradient hint
# before and after Apply, colour splash's brush stage (the picture down to the
# colour slots, the settings tab whole). Each page is left by the window's
# arrow (the effect page asks to discard). Each control is found in the accessibility tree and each step checks
# the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
back() { press gen_go_back; expect_page Editor; }
# leave PAGE: back, and Discard where the page asks.
leave() {
  press gen_go_back
  expect_page "$1" ConfirmActionPopup
  press gen_discard --in ConfirmActionPopup
  expect_page Editor
}
expect_page Editor
press tools --in Editor
press tool_shape_mask --in Editor
expect_page ShapeMask
expect %-1 --in ShapeMask
shot 01-shape-mask
back
press tools --in Editor
press square_fit --in Editor
expect_page SquareFit
press "=Color" --role "radio button" --in SquareFit --at 0.2,0.5
expect "=Color" --role "radio button" --in SquareFit --checked
press %0 --nth 7 --in SquareFit           # a brown swatch
expect_page SquareFit
shot 02-square-fit-brown
back
press "=Effects" --in Editor
expect_page Effect
press effect_drama --role "list item" --in Effect
expect gen_apply --in Effect
shot 03-effect-hint
press gen_apply --in Effect
expect_page Effect
shot 04-effect-applied
leave Effect
press "=Auto edit" --in Editor
expect_page AutoEditPage
press effect_color_splash --role "list item" --in AutoEditPage
press gen_edit --in AutoEditPage
expect_page TintoraPage
press effect_color_splash --role filler --at 0.5,0.41   # a colour picked in the picture, the coffee (the page, named "Color Splash")
expect_page TintoraPage
shot 05-splash-picked
press gen_brush --role "check box" --in TintoraPage
expect gen_brush --role "check box" --in TintoraPage --checked
shot 06-splash-brush
