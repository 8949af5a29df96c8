# The profile's shortcuts, for ../shared/tools/drive.sh at a 1280x800 screen,
# against the community fake (run from the project folder):
#   eval "$(scripts/fake-service.sh)"
#   QUORBEL_ASSETS=$PWD/assets ../shared/tools/drive.sh -s 1280x800 -o SHOTS tests/drive/profile-shortcuts.sh
#   kill "$FAKE_SERVICE_PID"
# Signs in as ann from the Profile tab, opens her picture, edits her name from
# there and saves it on the fake; her profile shows it as soon as it is back.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
shot 01-own-profile
click 66 112             # her picture
pause 2
shot 02-avatar-popup
click 640 625            # Edit
pause 3
shot 03-settings-from-avatar
click 670 232            # the name
key ctrl+a
type "Ann Leeway"
click 1215 772           # Done: back on her profile, the header shows the new name
pause 3
shot 04-saved-back-on-profile
click 1136 112           # Cutout
pause 3
shot 05-cutout-chooser
click 443 84             # Recent
pause 1
shot 06-chooser-sources
click 502 397            # Choose From Gallery
pause 2
type "/work/shared/testdata/photos/coffee.png"
key Return
pause 6
alive
shot 07-editor-cutout
