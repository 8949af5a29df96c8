# drive: -s 1280x800
# The account settings page, for tests/drive/drive.sh at a 1280x800
# screen, against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/profile-settings.sh
# Signs in as ann from the Profile tab, opens her menu and Edit Profile, then
# the password popup and the picture's menu. Each step waits for what its
# click opens: her picture on the profile and on the settings page, the
# menus' dark frame, the page dimmed under the popup.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
# shellcheck source=tests/drive/screen-wait.sh
source "$(dirname "${BASH_SOURCE[0]}")/screen-wait.sh"
picture="36 51 84"      # ann's picture at the fake (the sky of the test photos' rocket)
shown="30 45 76"        # that sky where the settings page shows the picture
frame="10 10 12"        # the edge of a menu or popup
wait_colour 40 85 "$picture"             # her profile
click 1248 115                           # the more-actions menu (⋮ at the header's right end)
# The menu opens under the button: Upload Photo, Copy profile URL, Edit Profile, Settings, Logout.
find_down 1200 122 160 "$frame"
shot 01-own-menu
click 1195 $((found + 62))                 # Edit Profile
wait_colour 600 120 "$shown"            # the settings page's picture
shot 02-settings
click 670 366                            # the password field
wait_colour 600 120 "18 27 46"           # the page dimmed under the password popup
shot 03-password-popup
key Escape
wait_colour 600 120 "$shown"
click 640 163                            # the picture's menu: Choose Image, Remove
find_down 590 222 300 "$frame"
shot 04-avatar-menu
