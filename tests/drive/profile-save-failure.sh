# drive: -s 1280x800 -f fake+--fail,/users/update.json=500
# A profile change the service fails, for tests/drive/drive.sh at a
# 1280x800 screen, against the community fake that answers every profile
# update with 500 (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/profile-save-failure.sh
# Signs in as ann, opens Edit Profile, changes her name and presses Done:
# the message says the service failed (not the network), and the page keeps
# what was typed.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
click 1222 115           # the more-actions menu
pause 1
shot profile-failure-00-menu
click 1188 190           # Edit Profile
pause 4
shot profile-failure-01-settings
click 600 272            # the name field
key ctrl+a
type "Ann Typed"
click 1214 770           # Done
pause 1
shot profile-failure-02-message
pause 2
alive
shot profile-failure-03-kept
