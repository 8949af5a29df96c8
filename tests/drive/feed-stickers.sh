# drive: -k
# The network feed's sticker cards, for tests/drive/drive.sh (run from the
# project folder) against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/feed-stickers.sh
# Signed in as the fake's "ann": the sticker card above the photos, a sticker
# opened in the photo browser, then the card's "See all" sticker list.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh); the sticker card is drawn by
# a delegate, so its sticker and its "See All" are pressed at fractions of
# the card's box (the feed's first item).
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
# shellcheck source=tests/drive/sign-in-ann-on-feed.sh
source "$project/tests/drive/sign-in-ann-on-feed.sh"
expect_page HomePage MyNetworkPage
expect %0 --in MyNetworkPage
shot 01-signed-in-stickers
press %0 --in MyNetworkPage --at 0.124,0.57   # the second sticker
expect_page HomePage MyNetworkPage PhotoBrowserPopup
shot 02-sticker-browser
key Escape
expect_page HomePage MyNetworkPage
press %0 --in MyNetworkPage --at 0.974,0.087  # See All
expect_page StickerPage
expect "=Stickers for you" --role label --in StickerPage
shot 03-see-all-stickers
