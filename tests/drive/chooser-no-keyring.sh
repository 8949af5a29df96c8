# drive: -s 1280x800
# The photo chooser's cloud sources on a desktop without a secret service (the
# drive's session has none), in the real program at 1280x800 with the
# community fake running so that the network counts as up (run from the
# project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/chooser-no-keyring.sh
# Home's plus, Edit, the chooser's header, then the source list's rows (38 px
# apart from Reworkable at y 132; the chooser stands centred under the
# window's back strip). Each cloud source says why it cannot sign in (a
# message that goes by itself after a few seconds), and the chooser stays open
# for the next one.
# shellcheck shell=bash disable=SC2154
source_list() { click 443 85; pause 2; }
pause 6
alive
click 639 775            # the plus button
pause 3
click 537 712            # Edit
pause 5
alive
source_list
shot 01-sources
click 467 246            # Dropbox
pause 1.5
shot 02-dropbox
pause 5
alive
source_list
click 467 208            # Facebook
pause 1.5
shot 03-facebook
pause 5
alive
source_list
click 467 322            # One Drive
pause 1.5
shot 04-onedrive
pause 5
alive
source_list
click 467 284            # Instagram
pause 1.5
shot 05-instagram
pause 5
alive
