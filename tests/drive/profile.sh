# drive: -s 1280x800
# The profile pages, for tests/drive/drive.sh at a 1280x800 screen,
# against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/profile.sh
# Signs in as ann from the Profile tab: her profile (posts, then saved), her
# followers, then bob's profile from that list.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
shot 01-own-posts
click 110 187            # the saved tab
pause 2
shot 02-own-saved
click 164 151            # her followers
pause 3
shot 03-followers
click 40 107             # bob's avatar in the first row
pause 4
shot 04-other-profile
click 1223 101            # the more-actions menu
pause 1
shot 05-other-menu
key Escape
pause 1
click 254 140            # whom bob follows
pause 3
shot 06-following
click 110 76             # the hashtags tab
pause 1
shot 07-following-hashtags
key Escape               # back to bob's profile, his follower list, the home page
pause 2
key Escape
pause 2
key Escape
pause 3
click 1122 776           # Profile
pause 3
click 110 187            # the saved tab
pause 2
click 640 320            # the collection Trips
pause 3
shot 08-collection
