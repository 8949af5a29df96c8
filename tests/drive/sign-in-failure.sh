# drive: -s 1280x800 -f fake+--fail,/users/signin.json=500
# One sign-in from the Profile tab and what it says, for tests/drive/drive.sh
# at a 1280x800 screen against the community fake started to fail the way to
# look at (run from the project folder), for example:
#   tests/drive/drive.sh -o SHOTS tests/drive/sign-in-failure.sh          # the service failed
#   tests/drive/drive.sh -s 1280x800 -f fake+--fail,/users/signin.json=garbage \
#       -o SHOTS tests/drive/sign-in-failure.sh                          # an unreadable answer
#   tests/drive/drive.sh -s 1280x800 -f offline -o SHOTS tests/drive/sign-in-failure.sh  # no connection
# PASSWORD picks the password typed ("s3cret pass" unless set; a wrong one
# shows the service's wrong-password text).
# shellcheck shell=bash disable=SC2154
pause 4
click 1122 776           # Profile
pause 3
shot 01-sign-in
click 640 241            # the user name box
type "ann"
click 640 284            # the password box
type "${PASSWORD:-s3cret pass}"
key Return
pause 4
alive
shot 02-answer
