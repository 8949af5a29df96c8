# drive: -s 1280x800 -f offline
# The home plus panel's Draw and its choices, for tests/drive/drive.sh at
# -s 1280x800 (run from the project folder):
#   tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/draw-choices.sh
# Draw shows the drawing choices over the window. "Draw on a background"
# opens the blank-canvas page (Escape closes it); Blank canvas asks the size:
# the presets, a width typed over the old one, OK opens the drawing page on
# that canvas. Each control is found in the accessibility tree and each step
# checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
panel=(HomePage ActionableExplorePage HomeChooserPanel)
expect_page HomePage ActionableExplorePage
press gen_create --in HomePage
expect_page "${panel[@]}"
press gen_draw --in HomeChooserPanel
expect_page DrawOpenPopup
shot 01-draw-choices
press gen_draw_on_background --role "list item" --in DrawOpenPopup
expect_page DrawOnImagePage
shot 02-background-page
key Escape
expect_page "${panel[@]}"
shot 03-home-again
press gen_draw --in HomeChooserPanel
expect_page DrawOpenPopup
press gen_blank_canvas --role "list item" --in DrawOpenPopup
expect_screen SizeControl
shot 04-size
press gen_size_templates --in SizeControl
shot 05-presets
key Escape
expect_screen SizeControl
press gen_width --role text --in SizeControl
key ctrl+a
type 800
shot 06-typed
press gen_ok --in SizeControl
expect_page DrawPage
shot 07-drawing
