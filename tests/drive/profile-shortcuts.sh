# The profile's shortcuts, for ../shared/tools/drive.sh at a 1280x800 screen,
# against the community fake (run from the project folder):
#   eval "$(scripts/fake-service.sh)"
#   QUORBEL_ASSETS=$PWD/assets ../shared/tools/drive.sh -s 1280x800 -o SHOTS tests/drive/profile-shortcuts.sh
#   kill "$FAKE_SERVICE_PID"
# Signs in as ann from the Profile tab, opens her picture, edits her name from
# there and saves it on the fake.
# shellcheck shell=bash disable=SC2154
pause 4
click 1122 776           # Profile
pause 3
click 640 241            # the user name box
type "ann"
click 640 284            # the password box
type "s3cret pass"
key Return
pause 5
alive
shot 01-own-profile
click 66 112             # her picture
pause 2
shot 02-avatar-popup
click 640 607            # Edit
pause 3
shot 03-settings-from-avatar
