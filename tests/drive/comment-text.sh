# drive: -s 1280x800
# A comment of markup shows as its characters, for tests/drive/drive.sh at
# a 1280x800 screen against the community fake (run from the project folder):
#   tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/comment-text.sh
# Signed in, the network feed's second photo has one comment, the fake's
# MarkupCaption (bold and font tags, a script, #sunset, @bo and a link). The
# photo's comment count opens its details on the comments tab, where the
# comment shows as text; its #sunset opens the tag's page.
# shellcheck shell=bash disable=SC2154
source tests/drive/sign-in-ann.sh
click 152 775            # My Network
pause 5
click 624 450            # the second photo card
pause 3
shot 01-browser
click 1087 763           # its comment count
pause 3
alive
shot 02-comments
click 485 153            # the comment's #sunset
pause 4
alive
shot 03-tag-page
