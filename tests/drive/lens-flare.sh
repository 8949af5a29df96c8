# drive: -f offline
# A lens flare laid over a photo, for tests/drive/drive.sh -s 1280x800 (run
# from the project folder with QUORBEL_ASSETS=$PWD/assets): home, plus, Edit,
# the gallery dialog, the editor's Lens flare button, the first flare of the
# chooser, its light source dragged up and right on the add page, then Done
# back to the editor with the flare in the picture.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
open_editor "$photo"
shot 01-editor
press gen_lensFlare --in Editor
expect_page LensFlareChooser
shot 02-chooser
press %0 --in LensFlareChooser           # the first flare
expect_page AddPage
shot 03-addpage-flare
drag_on "#AddPage" 0.5,0.5 0.7,0.3       # the light source, from the picture's middle up and right
expect_page AddPage
shot 04-flare-moved
press gen_done --in AddPage
expect_page Editor
expect gen_undo --in Editor
shot 05-editor-with-flare
