# drive: -s 1280x800 -f offline -- camera/tests/data/astronaut.jpg
# The camera page over the scripted camera, for tests/drive/drive.sh (run
# from the project folder). No page of the program opens the camera page, so
# its drive program stands in for the program: it opens the page with a
# destination pipe, the back camera showing the given photo.
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/camera/quorbel_camerapage_drive $bin/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -b $bin \
#       tests/drive/camera-page.sh -- camera/tests/data/astronaut.jpg
# The live preview with its face box, the shutter, and home after the photo.
# shellcheck shell=bash disable=SC2154
pause 4
alive
shot 01-live-face-box
click 640 775            # the shutter button
pause 3
alive
shot 02-back-home
