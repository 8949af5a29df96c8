# drive: -s 1280x800
# A collection made in the photo details shows on the profile, for
# tests/drive/drive.sh at a 1280x800 screen, against the community fake
# (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/profile-collections.sh
# Signs in as ann from the Profile tab, opens her first post in the browser,
# its details' collections tab, makes a collection there, then looks at her
# saved tab.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
pause 3
click 160 360            # her first post
pause 4
alive
shot 01-browser
click 1087 763           # its comment count: the details
pause 3
shot 02-details
click 794 80             # the collections tab
pause 3
shot 03-collections-tab
click 640 755            # its footer: add to a collection
pause 3
shot 04-add-to-collection
click 640 100             # Create Collection
pause 2
type "Harbours"
pause 1
shot 05-create-collection
click 760 461            # Done
pause 4
alive
shot 06-created
click 640 142            # the new collection, first: the photo goes into it
pause 3
shot 07-photo-added
key Escape               # the details
pause 1
key Escape               # the browser
pause 2
shot 08-back
click 1122 776           # the Profile tab again: the profile asks the service again
pause 4
click 110 187            # the saved tab
pause 3
alive
shot 09-saved
