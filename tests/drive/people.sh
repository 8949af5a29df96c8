# drive: -s 1280x800
# Finding people, for tests/drive/drive.sh at a 1280x800 screen, against
# the community fake, whose account ann starts with two interests:
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/people.sh
# Signs in from the Profile tab, opens Find Friends from the profile: the
# interests popup with ann's two picked, a third picked, Done, the suggestions.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
shot 01-own-profile
click 1050 113           # Find Friends
pause 4
alive
shot 02-interests
click 475 500            # Travel
pause 1
shot 03-third-picked
click 640 776            # Done
pause 4
alive
shot 04-suggestions
click 300 395            # the second suggestion's line (its photos lie under it)
pause 4
alive
shot 05-suggested-profile
