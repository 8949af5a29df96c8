# drive: -s 1280x800
# The profile's shortcuts, for tests/drive/drive.sh at a 1280x800 screen,
# against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/profile-shortcuts.sh
# Signs in as ann from the Profile tab, opens her picture, edits her name from
# there and saves it on the fake; her profile shows it as soon as it is back.
# Then the header's Cutout: the photo chooser, its source list, the gallery's
# file dialog and the editor's cut-out page. Each step waits for what its
# click opens.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
# shellcheck source=tests/drive/screen-wait.sh
source "$(dirname "${BASH_SOURCE[0]}")/screen-wait.sh"
picture="36 51 84"      # ann's picture at the fake (the sky of the test photos' rocket)
bar="16 16 20"          # the window's top without the back strip (the home page)
wait_colour 40 85 "$picture"
shot 01-own-profile
click 66 112             # her picture
wait_colour 530 270 "34 50 83"           # the picture, large, in its popup
shot 02-avatar-popup
click 640 625            # Edit
wait_colour 600 120 "30 45 76"           # the settings page's picture
shot 03-settings-from-avatar
click 670 273            # the name
key ctrl+a
type "Ann Leeway"
click 1215 772           # Done: back on her profile, the header shows the new name
wait_colour 24 18 "$bar"
wait_colour 40 85 "$picture"
shot 04-saved-back-on-profile
click 1102 115           # Cutout
wait_colour 160 370 "31 41 62"           # her first photo dimmed under the chooser
shot 05-cutout-chooser
click 443 84             # Recent: the source list
wait_colour 418 398 "255 255 255"        # Choose From Gallery's picture
shot 06-chooser-sources
click 498 397            # Choose From Gallery
find_down 600 470 560 "93 160 227"  # the file dialog's name field, focused
type "$photos/coffee.png"
key Return
wait_colour 540 130 "132 178 227" 30     # the cut-out page's sample over the photo
alive
shot 07-editor-cutout
