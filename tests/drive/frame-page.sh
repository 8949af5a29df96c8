# drive: -f offline -- @photos/coffee.png
# The frame page as a user meets it, for tests/drive/drive.sh (run from
# the project folder) with the frame page's drive program in place of the
# program, which opens the editor with the frame page one press away:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/editor/quorbel_frame_drive $bin/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin \
#       tests/drive/frame-page.sh -- tests/photos/coffee.png
# The editor's Frames button, the frame page, a drag, Ctrl+wheel and
# Alt+wheel on the picture, then Done back to the editor with the result.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh); the picture is the page's
# own area, so the drag and the wheel go to fractions of the page.
# shellcheck shell=bash disable=SC2154
expect_page Editor
expect "=Frames" --in Editor
shot 01-editor
press "=Frames" --in Editor              # the stand-in chooser answers with a frame
expect_page Frame
shot 02-frame-page
drag_on ^Frame 0.5,0.525 0.547,0.475   # the picture moves under the frame
xdotool keydown ctrl
wheel_on ^Frame up 3       # zoom in, three notches
xdotool keyup ctrl
xdotool keydown alt
wheel_on ^Frame up 2       # turn, two notches
xdotool keyup alt
expect_page Frame
shot 03-moved-zoomed-turned
press gen_done --in Frame
expect_page Editor
expect gen_undo --in Editor              # the frame is an edit to undo
shot 04-editor-framed
