# drive: -s 1280x800 -k
# The photo chooser's community sources in the real program against the
# community fake, at 1280x800 (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 tests/drive/chooser-community.sh
# Home's plus, Edit, the chooser's header, then the source list's rows:
# Reworkable's photos, a search in them, then Quorbel's, which asks to sign
# in first (-k keeps the sign-in in the drive's own secret service). Each control is found
# in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
open_chooser gen_edit
press tooltip_select_photo_source --in ChoosePicNew
expect "=Reworkable" --role "list item" --in ChoosePicNew
shot 01-sources
press "=Reworkable" --role "list item" --in ChoosePicNew
expect "=Reworkable" --role label --in ChoosePicNew   # the header names the source
expect %0 --in ChoosePicNew
shot 02-reworkable
press gen_search --role text --in ChoosePicNew   # its search box, under the header
type sea
key Return
expect %0 --in ChoosePicNew
expect_page HomePage ActionableExplorePage HomeChooserPanel ChoosePicNew
pause 2
shot 03-reworkable-sea
press tooltip_select_photo_source --in ChoosePicNew
press "=Quorbel" --role "list item" --in ChoosePicNew   # the user's own photos: signed out, sign in first
expect_page LoginPage
shot 04-quorbel-sign-in
press profile_txt_login --role text --in LoginPage
type "ann"
press onboarding_pass --role "password text" --in LoginPage
type "s3cret pass"
key Return
expect_page HomePage ActionableExplorePage HomeChooserPanel ChoosePicNew
expect "=Quorbel" --role label --in ChoosePicNew
expect %0 --nth 4 --in ChoosePicNew   # ann's five photos
shot 05-quorbel
