# drive: -s 1280x800
# Signing in from the home page's Profile tab, for tests/drive/drive.sh at
# a 1280x800 screen, against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/sign-in.sh
# A wrong password first (the service's message, the form kept), then the
# right one (the profile shows).
# shellcheck shell=bash disable=SC2154
pause 4
click 1122 776           # Profile
pause 3
shot 01-sign-in
click 640 251            # the user name box
type "ann"
click 640 293            # the password box
type "wrong"
click 640 335            # Sign In
pause 3
shot 02-wrong-password
click 640 293
key ctrl+a
type "s3cret pass"
key Return
pause 4
alive
shot 03-signed-in
