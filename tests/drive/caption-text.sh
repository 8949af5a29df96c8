# drive: -k -s 1280x800
# A caption of markup shows as its characters, for tests/drive/drive.sh at a
# 1280x800 screen against the community fake (run from the project folder):
#   tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/caption-text.sh
# Signed in, the network feed's second photo carries the fake's
# MarkupCaption (bold and font tags, a script, #sunset, @bo and a link); the
# browser shows it as text with the hashtag live, which opens the tag's page,
# whose description's #beach opens that tag's page in turn; its Family opens
# the photo's remixes. Each control is found in the accessibility tree and
# each step checks the pages it leads to (tests/drive/walk/steps.sh); the
# links of a caption are drawn in its text, so they are pressed at a fraction
# of the text's box.
# shellcheck shell=bash disable=SC2154
source tests/drive/sign-in-ann.sh
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
caption="<b>bold</b> <font color=red>red</font> <script>alert(1)</script> #sunset @bo https://example.test/x"
expect "=$caption" --role "list item" --in MyNetworkPage
shot 01-feed
press "=$caption" --role "list item" --in MyNetworkPage --at 0.5,0.3   # the second photo card
expect_page PhotoBrowserPopup
expect "=$caption" --role filler --in PhotoBrowserPopup   # the markup as its characters
shot 02-browser
press gen_family --in PhotoBrowserPopup   # the photo's sources and remixes
expect_page ImageGraphPage
expect gen_family --role label --in ImageGraphPage
shot 03-family
key Escape
expect_page PhotoBrowserPopup
press "=$caption" --role filler --in PhotoBrowserPopup --at 0.44,0.3   # its #sunset
expect_page "HashtagPage=#sunset"
shot 04-tag-page
press "=<b>Golden</b>" --prefix --role filler --in HashtagPage --at 0.57,0.5   # the description's #beach
expect_page "HashtagPage=#beach"
shot 05-description-tag-page
