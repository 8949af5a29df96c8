# drive: -s 1280x800
# Messages one at a time, and the clicks made while one shows, in the real
# program at 1280x800 against the community fake (so the network counts as
# up) on a desktop without a secret service, where each cloud source of the
# photo chooser answers with a notice (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/message-queue.sh
# Home's plus, Edit, the chooser's source list, Dropbox: its notice shows.
# While it shows, the source list is pressed: the press opens the list (it
# used to be taken by the notice, which only closed) and ends the notice;
# then Facebook, whose notice shows alone and goes by itself. Each control is
# found in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
chooser=(HomePage ActionableExplorePage HomeChooserPanel ChoosePicNew)
open_chooser gen_edit
press tooltip_select_photo_source --in ChoosePicNew
press "=Dropbox" --role "list item" --in ChoosePicNew
expect_page "${chooser[@]}" MessagePopup
expect "=Dropbox" --role label --in ChoosePicNew
shot 01-first-notice
press tooltip_select_photo_source --in ChoosePicNew   # while the notice shows
expect "=Facebook" --role "list item" --in ChoosePicNew
expect_page "${chooser[@]}"
shot 02-list-open-under-notice
press "=Facebook" --role "list item" --in ChoosePicNew
expect_page "${chooser[@]}" MessagePopup
expect "=Facebook" --role label --in ChoosePicNew
shot 03-second-notice
expect_page "${chooser[@]}"                            # it goes by itself
expect "=Facebook" --role label --in ChoosePicNew
shot 05-none
