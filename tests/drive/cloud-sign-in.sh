# drive: -s 1280x800 -- @photos/coffee.png
# The export popup's OneDrive, Dropbox and Facebook buttons on a desktop
# without a secret service (the drive's session has none), for
# tests/drive/drive.sh at -s 1280x800 with a photo as the program's
# argument, the community fake running so that the network counts as up:
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/cloud-sign-in.sh -- PHOTO
# Each button opens its page, which can neither read nor keep the service's
# token: the page says why and closes, leaving the export popup. Each
# control is found in the accessibility tree and each step checks the pages
# it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
export_popup=(Editor ExportControl)
# service NAME SHOT: the popup's button NAME, its message, the popup again.
service() {
  press "=$1" --in ExportControl
  expect_page "${export_popup[@]}" MessagePopup
  expect "=Cannot sign in to $1:" --prefix --role label --in MessagePopup
  shot "$2"
  expect_page "${export_popup[@]}"   # the message goes by itself
  expect "=$1" --in ExportControl
}
expect_page Editor
press gen_share --in Editor
expect_page "${export_popup[@]}"
shot 01-export
service OneDrive 02-onedrive
shot 03-after-onedrive
service Dropbox 04-dropbox
service Facebook 05-facebook
