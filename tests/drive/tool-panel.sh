# drive: -f offline -- @photos/coffee.png
# The add page's tool panel as a user sees it, for tests/drive/drive.sh
# (run from the project folder, with the picture as the program's argument):
# the editor, Add photo from the gallery dialog, the photo selected with its
# options under the canvas, then its shadow option and a tilt on the pad.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
photo=$photos/rocket.jpg
expect_page Editor
shot 00-editor
press gen_add_photo --in Editor
expect_page Editor ChoosePicNew
choose_from_gallery "$photo"
expect_page AddPage
expect gen_opacity --role slider --in AddPage
shot 01-photo-selected
drag_on gen_opacity --role slider --in AddPage 0.995,0.5 0.5,0.5   # the opacity slider to about half
shot 02-half-opacity
press add_text_shadow --role "list item" --in AddPage   # the Shadow option
expect "=Shadow blur" --role slider --in AddPage
shot 03-shadow-option
drag_on tilt_drag_hint --role filler --in AddPage 0.5,0.35 0.5,0.9   # a downward drag on the tilt pad
expect_page AddPage
shot 04-tilted
