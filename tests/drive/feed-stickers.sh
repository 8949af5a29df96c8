# drive: -k
# The network feed's sticker cards, for tests/drive/drive.sh (run from the
# project folder) against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/feed-stickers.sh
# Signed in as the fake's "ann": the sticker card above the photos, a sticker
# opened in the photo browser, then the card's "See all" sticker list.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh); the sticker card's stickers
# are buttons named for their photos.
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
# shellcheck source=tests/drive/sign-in-ann-on-feed.sh
source "$project/tests/drive/sign-in-ann-on-feed.sh"
expect_page HomePage MyNetworkPage
expect "=sticker photo 12" --in MyNetworkPage
shot 01-signed-in-stickers
press "=sticker photo 13" --in MyNetworkPage   # the second sticker
expect_page PhotoBrowserPopup
expect "=sticker photo 13" --in PhotoBrowserPopup
shot 02-sticker-browser
key Escape
expect_page HomePage MyNetworkPage
press "=See All" --in MyNetworkPage
expect_page StickerPage
expect "=Stickers for you" --role label --in StickerPage
shot 03-see-all-stickers
