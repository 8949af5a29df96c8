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
# shellcheck shell=bash disable=SC2154
pause 8
alive
shot 01-google-dialog
click 92 188              # the dialog's Share button
pause 0.7
shot 02-google-success
pause 3
alive
shot 03-google-gone
