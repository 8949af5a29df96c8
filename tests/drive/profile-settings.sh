# The account settings page, for ../shared/tools/drive.sh at a 1280x800
# screen, against the community fake (run from the project folder):
#   eval "$(scripts/fake-service.sh)"
#   QUORBEL_ASSETS=$PWD/assets ../shared/tools/drive.sh -s 1280x800 -o SHOTS tests/drive/profile-settings.sh
#   kill "$FAKE_SERVICE_PID"
# Signs in as ann from the Profile tab, opens her menu and Edit Profile, then
# the password popup.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
click 1222 112           # the more-actions menu
pause 1
shot 01-own-menu
click 1188 191           # Edit Profile
pause 4
shot 02-settings
click 670 316            # the password field
pause 2
shot 03-password-popup
key Escape
pause 1
click 640 128            # the avatar's menu
pause 1
shot 04-avatar-menu
