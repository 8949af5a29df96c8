# drive: -f offline
# The frame collage road for tests/drive/drive.sh (run from the project
# folder with QUORBEL_ASSETS=$PWD/assets): home, plus, Collage, Frame, a
# packaged collage frame, a tap on its empty box, a picture, Done.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
panel=(HomePage ActionableExplorePage HomeChooserPanel)
expect_page HomePage ActionableExplorePage
press gen_create --in HomePage
expect_page "${panel[@]}"
press gen_collage --in HomeChooserPanel
press collage_frame_text --in HomeChooserPanel
expect_page EditionDetailsChooser
shot f01-frame-chooser
press "=Polaroids" --role "list item" --in EditionDetailsChooser
expect_page CollageEditor
shot f02-frame-collage
press "#CollageEditor" --at 0.62,0.53      # the empty right-hand box
expect_page CollageEditor ChoosePicNew
choose_from_gallery "$photos/coffee.png"
expect_page CollageEditor
shot f03-box-filled
press gen_done --in CollageEditor
expect_page Editor
shot f04-editor-with-frame-collage
