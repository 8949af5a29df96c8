# drive: -f offline -- @photos/coffee.png
# The Facebook export page as a user meets it once signed in, for
# tests/drive/drive.sh (run from the project folder) with the page's drive
# program in place of the program (a desktop under test keeps no sign-in):
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/export/quorbel_facebook_export_drive $bin/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin tests/drive/facebook-export.sh -- PICTURE
# The caption is typed and posted; the page goes back.
# shellcheck shell=bash disable=SC2154
pause 4
shot 01-facebook-export
click 1100 300            # the caption
pause 0.5
type "Harbour at dusk"
pause 0.5
shot 02-facebook-caption
click 955 763             # Post
pause 3
alive
shot 03-facebook-posted
