# drive: -s 1280x800
# A caption of markup shows as its characters, for tests/drive/drive.sh at a
# 1280x800 screen against the community fake (run from the project folder):
#   tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/caption-text.sh
# Signed in, the network feed's second photo carries the fake's
# MarkupCaption (bold and font tags, a script, #sunset, @bo and a link); the
# browser shows it as text with the hashtag live, which opens the tag's page;
# its Family opens the photo's remixes.
# shellcheck shell=bash disable=SC2154
source tests/drive/sign-in-ann.sh
click 152 775            # My Network
pause 5
shot 01-feed
click 624 450            # the second photo card
pause 3
shot 02-browser
click 1230 763           # Family: the photo's sources and remixes
pause 3
shot 03-family
key Escape
pause 2
click 400 745            # the caption's #sunset
pause 4
alive
shot 04-tag-page
# The fake describes #sunset in markup with a tag, a name and a link: the
# description shows as its characters, centred, in the tag's colour, and its
# #beach opens that tag's page.
click 730 556            # the description's #beach
pause 4
alive
shot 05-description-tag-page
