# drive: -s 1280x800 -- @photos/coffee.png
# The export popup's OneDrive, Dropbox and Facebook buttons on a desktop
# without a secret service (the drive's session has none), for
# tests/drive/drive.sh at -s 1280x800 with a photo as the program's
# argument, the community fake running so that the network counts as up:
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/cloud-sign-in.sh -- PHOTO
# Each button opens its page, which can neither read nor keep the service's
# token: the page says why and closes, leaving the export popup.
# shellcheck shell=bash disable=SC2154
pause 6
alive
click 1230 57            # Share
pause 5
shot 01-export
click 735 625            # OneDrive
pause 2
shot 02-onedrive
pause 6
alive
shot 03-after-onedrive
click 735 671            # Dropbox
pause 2
shot 04-dropbox
pause 6
click 544 671            # Facebook
pause 2
shot 05-facebook
alive
