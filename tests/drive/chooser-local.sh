# drive: -s 1280x800
# The photo chooser's picture-library folders in the real program at
# 1280x800 (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 tests/drive/chooser-local.sh
# Two folders of test photos stand in the fresh home's picture library before
# the chooser first opens. Home's plus, Edit, the chooser's header, then the
# source list's rows: More adds the folders under it, a folder shows its
# pictures, Recent goes back to the recent row, and a folder picture tapped
# opens the editor. Each control is found in the accessibility tree and each
# step checks the pages it leads to (tests/drive/walk/steps.sh); the folder
# rows and the header carry the folders' own names.
# shellcheck shell=bash disable=SC2154
library=$work/qhome/pictures
mkdir -p "$library/Holidays" "$library/Work"
cp "$photos/coffee.png" "$photos/brick.png" "$photos/grass.png" "$library/Holidays/"
cp "$photos/gravel.png" "$library/Work/"
source_list() {   # the header opens the source list
  press tooltip_select_photo_source --in ChoosePicNew
  expect gen_recent --role "list item" --in ChoosePicNew
}
open_chooser gen_edit
expect gen_recent --role label --in ChoosePicNew
shot 01-recent
source_list
press gen_more --role "list item" --in ChoosePicNew   # the library's folders
expect "=Holidays" --role "list item" --in ChoosePicNew
shot 02-more
press "=Holidays" --role "list item" --in ChoosePicNew
expect "=Holidays" --role label --in ChoosePicNew
expect %0 --nth 2 --in ChoosePicNew   # its three pictures
shot 03-holidays
source_list
press gen_recent --role "list item" --in ChoosePicNew
expect gen_recent --role label --in ChoosePicNew
shot 04-recent-again
source_list
press "=Work" --role "list item" --in ChoosePicNew
expect "=Work" --role label --in ChoosePicNew
expect %0 --in ChoosePicNew
shot 05-work
press %0 --in ChoosePicNew   # its picture
expect_page Editor
shot 06-editor
