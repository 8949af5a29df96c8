# drive: -s 1280x800
# The photo chooser's cloud sources on a desktop without a secret service (the
# drive's session has none), in the real program at 1280x800 with the
# community fake running so that the network counts as up (run from the
# project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/chooser-no-keyring.sh
# Home's plus, Edit, the chooser's header, then the source list's rows. Each
# cloud source says why it cannot sign in (a message, which stays until closed as a long one does,
# and the same words with Retry in the chooser), and the
# chooser stays open for the next one. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh); the sources carry their services' names.
# shellcheck shell=bash disable=SC2154
chooser=(HomePage ActionableExplorePage HomeChooserPanel ChoosePicNew)
# source NAME SHOT: the source NAME from the header's list, its message, then
# the chooser without it.
source_row() {
  press tooltip_select_photo_source --in ChoosePicNew
  press "=$1" --role "list item" --in ChoosePicNew
  expect_page "${chooser[@]}" MessagePopup
  expect "=$1" --role label --in ChoosePicNew   # the header names the source
  expect gen_retry --in ChoosePicNew
  shot "$2"
  press gen_close --in MessagePopup               # a long message stays until closed
  expect_page "${chooser[@]}"
}
open_chooser gen_edit
press tooltip_select_photo_source --in ChoosePicNew
expect "=Dropbox" --role "list item" --in ChoosePicNew
shot 01-sources
press tooltip_select_photo_source --in ChoosePicNew   # the header closes the list again
expect_gone "=Dropbox" --role "list item" --in ChoosePicNew
expect_page "${chooser[@]}"
source_row Dropbox 02-dropbox
source_row Facebook 03-facebook
source_row "One Drive" 04-onedrive
source_row Instagram 05-instagram
