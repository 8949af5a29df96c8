# drive: -k -s 1280x800
# A comment of markup shows as its characters, for tests/drive/drive.sh at
# a 1280x800 screen against the community fake (run from the project folder):
#   tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/comment-text.sh
# Signed in, the network feed's second photo has one comment, the fake's
# MarkupCaption (bold and font tags, a script, #sunset, @bo and a link). The
# photo's comment count opens its details on the comments tab, where the
# comment shows as text; its #sunset opens the tag's page. Back on the tab,
# Send with nothing typed says a comment cannot be empty, and Escape closes
# that message alone, then the details. Each control is
# found in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh); the comment is drawn by the list's delegate,
# so its hashtag is pressed at a fraction of the comment's box.
# shellcheck shell=bash disable=SC2154
source tests/drive/sign-in-ann.sh
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
press "@list item" --nth 1 --in MyNetworkPage --at 0.5,0.3   # the second photo card
expect_page PhotoBrowserPopup
expect "=Comments 1" --in PhotoBrowserPopup
shot 01-browser
press "=Comments 1" --in PhotoBrowserPopup   # its comment count
expect_page PhotoBrowserPopup PhotoDetailsPopup
expect "=Comments 1" --role "radio button" --checked --in PhotoDetailsPopup
expect %0 --in PhotoDetailsPopup
shot 02-comments
press %0 --in PhotoDetailsPopup --at 0.17,0.75   # the comment's #sunset
expect_page "HashtagPage=#sunset"
shot 03-tag-page
key Escape                                     # back to the comments
expect_page PhotoBrowserPopup PhotoDetailsPopup
press gen_send --in PhotoDetailsPopup          # nothing typed
expect empty_comment --role label --in MessagePopup
key Escape                                     # closes the message only
expect_page PhotoBrowserPopup PhotoDetailsPopup
key Escape
expect_page PhotoBrowserPopup
