# drive: -s 1280x800 -f fake+--require-sign-in
# The sign-in gate over the window at start, for tests/drive/drive.sh at
# a 1280x800 screen, against the community fake that asks every start to
# sign in (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/sign-in-gate.sh
# shellcheck shell=bash disable=SC2154
pause 6
shot 01-gate
click 640 272            # the user name box
type "ann"
click 640 314            # the password box
type "s3cret pass"
key Return
pause 4
alive
shot 02-signed-in
