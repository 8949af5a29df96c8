# drive: -s 1280x800 -- quorbel://search
# The search page against the community fake, for tests/drive/drive.sh at
# a 1280x800 screen (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/search.sh \
#       -- "quorbel://search"
# Two searches typed and entered (they go into the history), the All tab's
# cards, the Users tab with the history above, the Stickers tab; a photo of the
# All tab's photo card opened in the browser (and kept in the history), the
# Tags tab; then the sticker card's "See all" opened as a sticker page.
# shellcheck shell=bash disable=SC2154
pause 6
alive
shot 01-opened
click 640 109             # the search box
type "sky"
key Return
pause 2
key ctrl+a
type "sea"
key Return
pause 3
click 30 139              # All
pause 3
shot 02-all
click 240 139             # Users
pause 3
shot 03-users
click 95 139              # Stickers
pause 3
shot 04-stickers
click 30 139              # All again
pause 3
click 217 478            # the second photo of its photo card
pause 4
shot 05-browser
key Escape
pause 2
click 300 139             # Tags
pause 3
shot 06-tags
click 30 139              # All
pause 3
click 795 395            # the sticker card's "See all"
pause 4
shot 07-sticker-page
