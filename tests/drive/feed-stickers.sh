# The network feed's sticker cards, for tests/drive/drive.sh (run from the
# project folder) against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/feed-stickers.sh
# Signed in as the fake's "ann": the sticker card above the photos, a sticker
# opened in the photo browser, then the card's "See all" sticker list.
# Coordinates are the window's at the drive's default 1600x1000 screen.
# shellcheck shell=bash disable=SC2154
pause 5
click 154 775
pause 4
source tests/drive/sign-in-ann-on-feed.sh
pause 6
shot 01-signed-in-stickers
click 158 138             # the second sticker
pause 3
shot 02-sticker-browser
key Escape
pause 2
click 1231 66             # See all
pause 4
shot 03-see-all-stickers
