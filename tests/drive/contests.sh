# drive: -s 1280x800
# The home's contests tab, for tests/drive/drive.sh at a 1280x800 screen,
# against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/contests.sh
# Open the Contests tab, scroll to the ended grid, open a contest that accepts
# entries, come back.
# shellcheck shell=bash disable=SC2154
pause 4
shot 01-home
click 820 776            # Contests
pause 5
alive
shot 02-contests
click 30 108             # the Vote header, to bring the pointer over the list
wheel down 10
pause 2
shot 03-ended
click 200 400            # an ended contest: its detail page (not built yet)
pause 3
alive
shot 04-opened
