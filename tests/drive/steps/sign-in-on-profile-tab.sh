# Steps sourced by the drive scenarios (not a scenario itself): from the home
# page at 1280x800, the Profile tab's sign-in form, signed in as the community
# fake's "ann".
# shellcheck shell=bash disable=SC2154
click 1122 776           # Profile
pause 3
click 640 241            # the user name box
type "ann"
click 640 284            # the password box
type "s3cret pass"
key Return
pause 5
alive
