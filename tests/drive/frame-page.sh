# drive: -f offline -- @photos/coffee.png
# The frame page as a user meets it, for tests/drive/drive.sh (run from
# the project folder) with the frame page's drive program in place of the
# program, which opens the editor with the frame page one click away:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/editor/quorbel_frame_drive $bin/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin \
#       tests/drive/frame-page.sh -- tests/photos/coffee.png
# The editor's Frames button, the frame page, a drag, Ctrl+wheel and
# Alt+wheel on the picture, then Done back to the editor with the result.
# Coordinates are the window's at the drive's default 1600x1000 screen.
# shellcheck shell=bash disable=SC2154
pause 3
shot 01-editor
click 951 770            # Frames: the stand-in chooser answers with a frame
pause 3
alive
shot 02-frame-page
drag 640 420 700 380     # the picture moves under the frame
pause 1
xdotool keydown ctrl click --repeat 3 4 keyup ctrl   # zoom in, three notches
pause 1
xdotool keydown alt click --repeat 2 4 keyup alt     # turn, two notches
pause 1
shot 03-moved-zoomed-turned
click 1232 20            # Done
pause 3
alive
shot 04-editor-framed
