# drive: -s 1280x800 -f offline -- chooser
# The photo chooser's network sources over the local stand-ins of the
# services, with the cloud-pages drive program in place of the program (see
# cloud-save-failure.sh for the link), at 1280x800:
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/chooser-network.sh -- chooser
# Each source is opened from the header's source list: Reworkable and its
# search, Quorbel (the drive program has a community user signed in: it lists
# own photos, no sign-in), Facebook's albums, an album and the header's Back
# out of it, Instagram's posts and one picked, which closes the chooser.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh); the photo tiles carry no
# names, so they are taken as the grid's items.
# shellcheck shell=bash disable=SC2154
chooser=(HomePage ChoosePicNew)
# source_row NAME: the source NAME from the header's list, its grid.
source_row() {
  press tooltip_select_photo_source --in ChoosePicNew
  press "=$1" --role "list item" --in ChoosePicNew
  expect "=$1" --role label --in ChoosePicNew   # the header names the source
  expect %0 --in ChoosePicNew
  expect_page "${chooser[@]}"
}
expect_page "${chooser[@]}"
press tooltip_select_photo_source --in ChoosePicNew
expect "=Reworkable" --role "list item" --in ChoosePicNew
expect "=Instagram" --role "list item" --in ChoosePicNew
shot 01-sources
press tooltip_select_photo_source --in ChoosePicNew   # the header closes the list again
expect_gone "=Reworkable" --role "list item" --in ChoosePicNew
source_row Reworkable
shot 02-reworkable
press @text --in ChoosePicNew   # its search box, under the header
type sea
key Return
expect %0 --in ChoosePicNew
expect_page "${chooser[@]}"
shot 03-reworkable-sea
source_row Quorbel
shot 04-quorbel
source_row Facebook
expect "=Summer" --role "list item" --in ChoosePicNew
shot 05-facebook-albums
press "=Summer" --role "list item" --in ChoosePicNew   # the first album
expect gen_back --in ChoosePicNew
expect_gone "=Summer" --role "list item" --in ChoosePicNew
expect %0 --in ChoosePicNew
shot 06-facebook-album
press gen_back --in ChoosePicNew   # the header's button backs out of the album
expect "=Summer" --role "list item" --in ChoosePicNew
expect gen_close --in ChoosePicNew
shot 07-facebook-back
source_row Instagram
shot 08-instagram
press %0 --in ChoosePicNew   # the first post
expect_page HomePage         # the chooser closes with it
shot 09-picked
