# drive: -s 1280x800
# The account settings a user could not reach before, in the real program at
# 1280x800 against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/account-reach.sh
# Signs in as ann. Edit Profile: the mature-content switch asks for the
# password; a wrong one is refused with the service's words and leaves it
# off, the right one turns it on. Find Friends (after the third interest):
# See All opens the who-to-follow list. The own profile's Cover photo menu:
# Choose Image (the chooser's gallery, a file typed into its dialog) shows
# the cover over the header; Remove takes it away again.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
click 1222 112           # the more-actions menu
pause 1
click 1192 191           # Edit Profile
pause 3
shot 01-account-settings
click 144 399            # the mature-content switch
pause 1.5
shot 02-password-question
type "wrong pass"
key Return
pause 1.5
shot 03-wrong-password
pause 3
key ctrl+a
type "s3cret pass"
key Return
pause 3
shot 04-mature-on
key Escape               # back to the profile
pause 2
click 964 115            # Find Friends
pause 4
click 474 550            # Travel, the third interest
pause 1
click 640 771            # Done
pause 4
shot 05-find-friends
click 1240 111           # See All, beside the suggestions' heading
pause 4
alive
shot 06-who-to-follow
key Escape
pause 2
key Escape
pause 3
shot 07-profile-again
click 1136 115           # Cover photo
pause 1
shot 08-cover-menu
click 1165 141           # Choose Image
pause 3
click 443 85             # the chooser's source list
pause 1.5
click 498 360            # Choose From Gallery
pause 2
type "$photos/coffee.png"
key Return
pause 5
alive
shot 09-cover-shown
click 1136 261           # Cover photo, below the cover now
pause 1
shot 10-cover-menu-again
click 1165 312           # Remove
pause 4
alive
shot 11-cover-removed
