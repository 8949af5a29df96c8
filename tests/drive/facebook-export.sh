# drive: -f offline -- @photos/coffee.png
# The Facebook export page as a user meets it once signed in, for
# tests/drive/drive.sh (run from the project folder) with the page's drive
# program in place of the program (a desktop under test keeps no sign-in):
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/export/quorbel_facebook_export_drive $bin/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin tests/drive/facebook-export.sh -- PICTURE
# The caption is typed and posted; the page goes back. Each control is found
# in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page HomePage FacebookExportPage
expect "=Facebook" --role label --in FacebookExportPage
shot 01-facebook-export
press say_something --role text --in FacebookExportPage   # the caption
type "Harbour at dusk"
shot 02-facebook-caption
press post --in FacebookExportPage
expect_page HomePage                                       # posted, the page goes back
shot 03-facebook-posted
