# drive: -s 1280x800 -f offline
# The camera popup as a user meets it, for tests/drive/drive.sh (run from
# the project folder). Two runs:
#
# The program itself, on a machine without a camera: home, plus, Edit, the
# photo chooser's camera tile, the no-camera section, Close.
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 tests/drive/camera-popup.sh
#
# The camera drive program over the scripted camera (a front camera showing
# the photo, and a back one), in place of the program:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/editor/quorbel_camera_drive $bin/app/quorbel
#   CAMERA_DRIVE=1 QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -b $bin \
#       tests/drive/camera-popup.sh -- tests/photos/rocket.jpg
# The live section, the flash button, the switch to the back camera and
# back, the shutter, the review, Back, the shutter again and Accept.
# Coordinates are the window's at a 1280x800 screen.
# shellcheck shell=bash disable=SC2154
if [[ -z ${CAMERA_DRIVE:-} ]]; then
  pause 3
  click 639 775            # the plus button
  pause 2
  click 537 712            # Edit
  pause 5
  click 476 165            # the camera tile (under the source tip's bubble)
  pause 4
  alive
  shot 01-no-camera
  click 639 441            # Close
  pause 2
  alive
  shot 02-chooser-again
else
  pause 3
  alive
  shot 01-live-front
  click 40 22              # the flash button: auto to on
  pause 1
  shot 02-flash-on
  click 1230 22            # switch to the back camera
  pause 2
  shot 03-live-back
  click 1230 22            # and to the front one again
  pause 2
  click 640 765            # the shutter
  pause 2
  alive
  shot 04-review
  click 30 778             # Back
  pause 2
  shot 05-live-again
  click 640 765            # the shutter
  pause 2
  click 1250 778           # Accept
  pause 2
  alive
  shot 06-after-accept
fi
