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
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
if [[ -z ${CAMERA_DRIVE:-} ]]; then
  chooser=(HomePage ActionableExplorePage HomeChooserPanel ChoosePicNew)
  open_chooser gen_edit
  press "=Camera" --role "list item" --in ChoosePicNew
  expect_page CameraPopup
  expect camera_no_device --role label --in CameraPopup
  expect camera_no_device_looked_for --role label --in CameraPopup
  shot 01-no-camera
  press gen_close --in CameraPopup
  expect_page "${chooser[@]}"
  shot 02-chooser-again
else
  expect_page CameraPopup
  expect camera_take_photo --in CameraPopup
  shot 01-live-front
  press camera_flash_auto --in CameraPopup   # auto to on
  expect camera_flash_on --in CameraPopup
  expect_gone camera_flash_auto --in CameraPopup
  shot 02-flash-on
  press camera_switch --in CameraPopup       # to the back camera
  expect camera_take_photo --in CameraPopup
  shot 03-live-back
  press camera_switch --in CameraPopup       # and to the front one again
  press camera_take_photo --in CameraPopup
  expect camera_take_another --in CameraPopup
  expect_gone camera_take_photo --in CameraPopup
  expect_page CameraPopup
  shot 04-review
  press camera_take_another --in CameraPopup  # Back
  expect camera_take_photo --in CameraPopup
  expect_gone camera_take_another --in CameraPopup
  shot 05-live-again
  press camera_take_photo --in CameraPopup
  press gen_ok --in CameraPopup              # Accept
  expect_page HomePage
  shot 06-after-accept
fi
