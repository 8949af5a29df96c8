# drive: -s 1280x800
# Explore at a laptop's screen, for tests/drive/drive.sh at 1280x800,
# against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/explore-scroll.sh
# The quick actions and the sections at the top, the wheel scrolling them
# away with the photos, the promoted shop packages among the photos further
# down, then each quick action: Edit (the picture chooser), Collage (the
# start strip at the bottom on its grid and frame) and Draw (the blank
# canvas page). Each step checks the pages it leads to in the accessibility
# tree (tests/drive/walk/steps.sh); the quick actions are drawn in the
# list's first row, so they are pressed at fractions of its box.
# shellcheck shell=bash disable=SC2154
explore=(HomePage ActionableExplorePage)
# quick FX: the quick action at FX of the first row's width.
quick() { press "@list item" --nth 0 --in ActionableExplorePage --at "$1",0.047; }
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
quick 0.057                   # Edit
expect_page "${explore[@]}" ChoosePicNew
shot 06-edit-chooser
key Escape
expect_page "${explore[@]}"
quick 0.16                    # Collage
expect_page "${explore[@]}" ChoosePicFlow
shot 07-collage-strip
key Escape                    # the strip closes
expect_page "${explore[@]}"
quick 0.263                   # Draw
expect_page "${explore[@]}" DrawOnImagePage
shot 08-draw-canvas
key Escape
expect_page "${explore[@]}"
