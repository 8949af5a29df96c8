# drive: -s 1280x800
# Explore at a laptop's screen, for tests/drive/drive.sh at 1280x800,
# against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/explore-scroll.sh
# The quick actions and the sections at the top, the wheel scrolling them
# away with the photos, the promoted shop packages among the photos further
# down, then each quick action: Edit (the picture chooser), Collage (the
# start strip at the bottom on its grid and frame) and Draw (the blank
# canvas page). Each step checks the pages it leads to in the accessibility
# tree (tests/drive/walk/steps.sh); the quick actions are buttons in the
# list's header, pressed by their names.
# shellcheck shell=bash disable=SC2154
explore=(HomePage ActionableExplorePage)
# quick KEY: the quick action the text-table key names.
quick() { press "$1" --in ActionableExplorePage; }
expect_page "${explore[@]}"
press gen_explore --role "radio button" --in HomePage
expect_page "${explore[@]}"
expect "@list item" --nth 1 --in ActionableExplorePage
shot 01-explore-top
wheel_on @list --in ActionableExplorePage down 6
expect_page "${explore[@]}"
shot 02-scrolled
wheel_on @list --in ActionableExplorePage down 10
expect_page "${explore[@]}"
shot 03-further
wheel_on @list --in ActionableExplorePage down 10
expect_page "${explore[@]}"
shot 04-further-still
wheel_on @list --in ActionableExplorePage up 60
expect_page "${explore[@]}"
shot 05-top-again
quick gen_edit
expect_page "${explore[@]}" ChoosePicNew
shot 06-edit-chooser
key Escape
expect_page "${explore[@]}"
quick gen_collage
expect_page "${explore[@]}" ChoosePicFlow
shot 07-collage-strip
key Escape                    # the strip closes
expect_page "${explore[@]}"
quick gen_draw
expect_page DrawOnImagePage
shot 08-draw-canvas
key Escape
expect_page "${explore[@]}"
