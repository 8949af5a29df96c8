# drive: -f offline
# The window's back strip over popups and pages of the home page, for
# tests/drive/drive.sh at the default 1600x1000 screen (run from the
# project folder; no service needed). The create panel's Draw choices and the
# exit question lie below the strip while the home page under them stays
# where it was; each is left by the strip's arrow. The blank canvas's size
# question is left once by the mouse's back button and once by Alt+Left.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
home=(HomePage ActionableExplorePage)
panel=("${home[@]}" HomeChooserPanel)
# blank_canvas: the panel's Draw, then its blank canvas, which asks the size.
blank_canvas() {
  press gen_draw --in HomeChooserPanel
  expect_page DrawOpenPopup
  press gen_blank_canvas --role "list item" --in DrawOpenPopup
  expect_page "${panel[@]}" SizeControl
  expect gen_canvas_size --role label --in SizeControl
}
expect_page "${home[@]}"
shot 01-home
press gen_create --in HomePage
expect_page "${panel[@]}"
press gen_draw --in HomeChooserPanel
expect_page DrawOpenPopup
shot 02-draw-choices-over-home
press gen_go_back
expect_page "${panel[@]}"
shot 03-draw-choices-left
key Escape
expect_page "${panel[@]}" ExitAppPopup
expect gen_exit_app --role label --in ExitAppPopup
shot 04-exit-question
press gen_go_back
expect_page "${panel[@]}"
shot 05-exit-question-left
blank_canvas
shot 06-draw-page
press "#SizeControl" --button 8      # the mouse's back button over the question
expect_page "${panel[@]}"
shot 07-draw-page-left-by-mouse-back
blank_canvas
key alt+Left
expect_page "${panel[@]}"
shot 08-draw-page-left-by-alt-left
