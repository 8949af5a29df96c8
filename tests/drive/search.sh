# The search page against the community fake, for ../shared/tools/drive.sh at
# a 1280x800 screen (run from the project folder):
#   eval "$(scripts/fake-service.sh)"
#   QUORBEL_ASSETS=$PWD/assets ../shared/tools/drive.sh -s 1280x800 -o SHOTS tests/drive/search.sh \
#       -- "quorbel://search"
#   kill "$FAKE_SERVICE_PID"
# Two searches typed and entered (they go into the history), the All tab,
# the Users tab with the history above, the Stickers tab, then the sticker
# card of the All tab opened as a sticker page.
# shellcheck shell=bash disable=SC2154
pause 6
alive
shot 01-opened
click 640 71             # the search box
type "sky"
key Return
pause 2
key ctrl+a
type "sea"
key Return
pause 3
click 30 98              # All
pause 3
shot 02-all
click 240 98             # Users
pause 3
shot 03-users
click 95 98              # Stickers
pause 3
shot 04-stickers
click 30 98              # All again
pause 2
click 640 347            # its sticker card
pause 4
shot 05-sticker-page
