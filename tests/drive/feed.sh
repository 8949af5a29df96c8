# The feed signed out and signed in, for tests/drive/drive.sh (run from
# the project folder) against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/feed.sh
# The My Network tab, its cards of the public tag under the sign-in
# invitation, the sign-in form (the fake's "ann"), then the network feed and,
# after a tab change (the chips are drawn on the page's next showing), the
# followed hashtags' chips. Coordinates are the window's at the drive's
# default 1600x1000 screen.
# shellcheck shell=bash disable=SC2154
pause 5
click 154 775             # My Network
pause 4
shot 01-feed-signed-out
source tests/drive/sign-in-ann-on-feed.sh
pause 6
alive
shot 02-feed-signed-in
click 460 775             # Explore
pause 2
click 154 775             # back to My Network
pause 3
shot 03-feed-chips
