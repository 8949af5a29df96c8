# drive: -f offline -- @photos/coffee.png
# The add page as a user reaches it, for tests/drive/drive.sh (run from the
# project folder, with the picture as the program's argument): the editor, Add
# photo, the photo-source popup's gallery dialog, the photo on the add page,
# moved, erased in draw mode, applied, and the editor with the result.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
photo=$photos/rocket.jpg
expect_page Editor
shot 01-editor
press gen_add_photo --in Editor
expect_page Editor ChoosePicNew
shot 02-photo-source
choose_from_gallery "$photo"
expect_page AddPage
shot 03-add-page-photo
drag_on "#AddPage" 0.5,0.5 0.64,0.42     # the photo moved
expect_page AddPage
shot 04-moved
press gen_erase --in AddPage             # draw mode
expect gen_apply --in AddPage
shot 05-draw-mode
drag_on "#AddPage" 0.55,0.42 0.7,0.42    # one erasing stroke across the photo
shot 06-erased
press gen_apply --in AddPage             # the erasing stays
expect_gone gen_apply --in AddPage
press gen_done --in AddPage              # back to the editor with the photo in the picture
expect_page Editor
expect gen_undo --in Editor
shot 07-editor-with-photo
