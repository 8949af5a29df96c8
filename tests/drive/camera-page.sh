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
# The live preview with its face box, the shutter, and home after the photo,
# which the drive program reports handed back on its output. The page and the
# shutter are found in the accessibility tree (tests/drive/walk/steps.sh);
# the face box is drawn on the preview with no object of its own, so its shot
# waits for the detector's first frames.
# shellcheck shell=bash disable=SC2154
expect_page CameraPage
expect camera_take_photo --in CameraPage
pause 3                  # the face detector's first frames
shot 01-live-face-box
press camera_take_photo --in CameraPage
expect_page HomePage
for _ in $(seq 100); do grep -q "^photo handed back: " "$work/stdout.log" && break; sleep 0.2; done
grep "^photo handed back: " "$work/stdout.log"
shot 02-back-home
