# drive: -s 1280x800
# Explore at a laptop's screen, for tests/drive/drive.sh at 1280x800,
# against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/explore-scroll.sh
# The quick actions and the sections at the top, the wheel scrolling them
# away with the photos, the promoted shop packages among the photos further
# down, then each quick action: Edit (the picture chooser), Collage (the
# start strip at the bottom on its grid and frame) and Draw (the blank
# canvas page).
# shellcheck shell=bash disable=SC2154
pause 5
click 460 776             # Explore
pause 7
alive
shot 01-explore-top
click 1000 82             # the quick actions' empty end, for the pointer
wheel down 6
pause 3
shot 02-scrolled
wheel down 10
pause 4
shot 03-further
wheel down 10
pause 4
shot 04-further-still
wheel up 60
pause 3
shot 05-top-again
click 72 82               # Edit
pause 3
shot 06-edit-chooser
key Escape
pause 2
click 202 82              # Collage
pause 2
shot 07-collage-strip
key Escape                # the strip closes
pause 2
click 332 82              # Draw
pause 3
shot 08-draw-canvas
key Escape
pause 2
alive
