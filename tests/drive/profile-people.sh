# drive: -s 1280x800
# Another user's profile and the photo picker, for tests/drive/drive.sh at
# a 1280x800 screen, against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/profile-people.sh
# Signs in as ann, opens bob from her followers: his stickers strip and his
# picture; then one of his photos, its comments, and the photo picker of the
# comment box.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
click 164 151            # her followers
pause 3
click 40 107             # bob
pause 4
shot 01-other-profile-stickers
click 66 112             # his picture
pause 2
shot 02-other-avatar-popup
click 754 205            # close
pause 1
click 160 530            # his first photo
pause 3
shot 03-browser
click 1088 763           # the comments count
pause 3
shot 04-details
click 428 754            # attach
pause 1
shot 05-attach-menu
click 453 700            # Photo (the menu opens upwards)
pause 4
shot 06-photo-picker-own
click 135 70             # the Reworkable tab
pause 3
shot 07-photo-picker-reworkable
click 85 163             # the first photo
pause 3
shot 08-picked-as-comment
