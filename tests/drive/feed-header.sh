# The feed's header menu, for tests/drive/drive.sh (run from the project
# folder) against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/feed-header.sh
# Signed out: the menu (Featured, #Reworkable) and the Reworkable feed; then
# signed in (the fake's "ann"): the following feed, the menu (Following,
# #Reworkable) and the Reworkable feed again. Coordinates are the window's at
# the drive's default 1600x1000 screen.
# shellcheck shell=bash disable=SC2154
pause 5
click 154 775             # My Network
pause 4
click 40 25               # the header button
pause 1.5
shot 01-header-menu-signed-out
click 68 68               # #Reworkable
pause 4
shot 02-reworkable-signed-out
source tests/drive/sign-in-ann-on-feed.sh
pause 6
alive
shot 03-following
click 40 25
pause 1.5
shot 04-header-menu-signed-in
click 68 68
pause 4
shot 05-reworkable-signed-in
click 360 70              # a card's Follow: marked for a second
pause 0.4
shot 06-following-mark
pause 2
shot 07-follow-collapsed
