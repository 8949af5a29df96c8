# drive: -s 1280x800
# The photo chooser's community sources in the real program against the
# community fake, at 1280x800 (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 tests/drive/chooser-community.sh
# Home's plus, Edit, the chooser's header, then the source list's rows (38 px
# apart from Reworkable at y 113; Choose From Gallery is at y 379).
# shellcheck shell=bash disable=SC2154
pause 6
alive
click 639 775            # the plus button
pause 3
click 537 712            # Edit
pause 5
alive
click 443 84             # the chooser's header: the source list
pause 2
shot 01-sources
click 475 131            # Reworkable
pause 5
shot 02-reworkable
click 640 131            # its search box, under the header
type sea
key Return
pause 4
shot 03-reworkable-sea
click 443 84
pause 2
click 463 169            # Quorbel: the signed-in user's photos
pause 5
shot 04-quorbel
