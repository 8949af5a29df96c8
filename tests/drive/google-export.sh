# drive: -s 1280x800 -- @photos/coffee.png
# The Google+ share page, for tests/drive/drive.sh (run from the project
# folder) with the page's drive program in place of the program (nothing in
# the program opens the page) and the community fake running:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/export/quorbel_google_export_drive $bin/app/quorbel
#   ln -sfn $PWD/build/api $bin/api      # the fake the driver starts
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin -s 1280x800 \
#     tests/drive/google-export.sh -- PICTURE
# The picture is published to the fake, the share site's dialog shows the
# published photo's address; Share leads to the site's home, the page says
# "Success" and goes back.
# The page is checked in the accessibility tree before and after each step
# (tests/drive/walk/steps.sh). The share site's dialog is a web page whose
# content the tree does not hold (its document shows no box), so nothing
# says when it has loaded: the drive gives it a while, then presses its
# Share at its place in the page's web area; the message and the page going
# back show that the press reached it.
# shellcheck shell=bash disable=SC2154
expect_page HomePage GoogleExportPage
expect "=Google+" --role label --in GoogleExportPage
pause 8
shot 01-google-dialog
press "#GoogleExportPage" --at 0.072,0.182   # the dialog's Share button
expect_page HomePage MessagePopup
expect gen_success --role label --in MessagePopup
shot 02-google-success
expect_page HomePage
shot 03-google-gone
