# drive: -s 1280x800
# Upload to the profile, for tests/drive/drive.sh at a 1280x800 screen,
# against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/profile-upload.sh
# Signs in as ann, picks a picture through the profile menu's Upload Photo and
# shows it in the publishing popup.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
click 1222 112           # the more-actions menu
pause 1
shot 01-own-menu
click 1195 141           # Upload Photo
pause 3
click 443 84             # Recent
pause 1
click 502 359            # Choose From Gallery
pause 2
type "$photos/coffee.png"
key Return
pause 5
alive
shot 02-publish-popup
click 640 760            # Share
pause 2
shot 03-remix-question
click 649 436            # Skip
pause 5
alive
shot 04-after-share
