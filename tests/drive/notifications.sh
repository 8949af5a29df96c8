# drive: -s 1280x800
# The notifications pane in the home page, for tests/drive/drive.sh at a
# 1280x800 screen, with the pane's drive program in place of the program and
# against the community fake (run from the project folder):
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/social/quorbel_notifications_drive $bin/app/quorbel
#   ln -sfn $PWD/build/api $bin/api      # the fake the driver starts
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin -s 1280x800 \
#       -o SHOTS tests/drive/notifications.sh
# Sign in as "ann", open the pane with the bell (the "Me" tab), switch to
# "Following" and back; the first poll (two minutes after the sign-in) brings
# four events, which the open pane announces in its bar; a tap puts them on
# top.
# shellcheck shell=bash disable=SC2154
pause 4
shot 01-home
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
shot 02-signed-in
click 154 776            # My Network
pause 3
shot 03-bell
click 1210 29            # the bell
pause 4
shot 04-pane-me
click 922 20             # Following
pause 4
shot 05-pane-following
click 836 20             # Me
pause 3
# The first poll comes two minutes after the sign-in.
pause 110
shot 06-pane-new-items
click 1040 60            # the bar
pause 3
shot 07-pane-inserted
