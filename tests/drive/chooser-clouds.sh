# drive: -s 1280x800 -f offline -- chooser
# The photo chooser's Dropbox and OneDrive folders over the local stand-ins of
# the services, with the cloud-pages drive program in place of the program
# (see cloud-save-failure.sh for the link), at 1280x800:
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/chooser-clouds.sh -- chooser
# Each source: its top, a folder opened by its tile and the header's button
# stepping back out of it; last a OneDrive picture tapped, which closes the
# chooser. Each control is found in the accessibility tree and each step
# checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
chooser=(HomePage ChoosePicNew)
# source NAME: the source NAME from the header's list.
source_row() {
  press tooltip_select_photo_source --in ChoosePicNew
  press "=$1" --role "list item" --in ChoosePicNew
  expect "=$1" --role label --in ChoosePicNew   # the header names the source
  expect_page "${chooser[@]}"
}
# folder NAME FIRST: the folder's tile, then its first entry shows and the
# header's Close has become Back.
folder() {
  press "=$1" --role "list item" --in ChoosePicNew
  expect "=$2" --role "list item" --in ChoosePicNew
  expect gen_back --in ChoosePicNew
  expect_page "${chooser[@]}"
}
# back TOP: the header's Back, then the source's top with TOP again.
back() {
  press gen_back --in ChoosePicNew
  expect "=$1" --role "list item" --in ChoosePicNew
  expect gen_close --in ChoosePicNew
}
expect_page "${chooser[@]}"
source_row Dropbox
expect "=Holidays" --role "list item" --in ChoosePicNew
shot 01-dropbox
folder Holidays Coast
shot 02-dropbox-folder
back Holidays
shot 03-dropbox-back
source_row "One Drive"
expect "=Camera roll" --role "list item" --in ChoosePicNew
shot 04-onedrive
folder "Camera roll" 1.png
shot 05-onedrive-folder
back "Camera roll"
shot 06-onedrive-back
folder "Camera roll" 1.png
press =1.png --role "list item" --in ChoosePicNew   # its first photo
expect_page HomePage                               # the chooser closes with it
shot 07-onedrive-picked
