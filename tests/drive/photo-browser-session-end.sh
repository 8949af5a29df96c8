# drive: -f fake+--fail-once,/photos/likes/add/=401
# The photo browser over the network feed when the service ends the session,
# at the drive's default screen (run from the project folder), against the
# community fake started with the next like refused as a 401:
#   tests/drive/drive.sh -o SHOTS tests/drive/photo-browser-session-end.sh
# Signed in as ann, a photo of the feed opens the browser; its like meets the
# 401: the session ends and the sign-in opens over the browser. Signed in
# again, the browser still shows its photo and the like went once more (the
# heart is full); its menu offers the signed-in user's entries, and Family
# opens the photo's family. Then the browser's keys: Right and Left page,
# Alt+Left leaves it; reopened, the mouse's back button on the photo leaves
# it too. Each control is found in the accessibility tree and each step
# checks the pages it leads to (tests/drive/walk/steps.sh); the feed's cards
# are drawn by its delegate, so the photo is pressed at the middle of the
# list; Qt puts no popup menu in the tree, so the menu is only seen in its shot.
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
# shellcheck source=tests/drive/sign-in-ann-on-feed.sh
source "$project/tests/drive/sign-in-ann-on-feed.sh"
expect_page HomePage MyNetworkPage
expect "=net photo 0" --role "list item" --in MyNetworkPage   # the first card, under the stickers row
press @list --in MyNetworkPage --at 0.5,0.52        # a photo of the feed
expect_page PhotoBrowserPopup
expect "=@cy" --in PhotoBrowserPopup
expect "=Like 3" --in PhotoBrowserPopup
shot 01-browser
press "=Like" --in PhotoBrowserPopup               # the heart, refused
expect_page LoginPage
expect btn_signin --in LoginPage                  # the session ended: the sign-in covers the browser
shot 02-sign-in-over-the-browser
press profile_txt_login --role text --in LoginPage
type ann
press onboarding_pass --role "password text" --in LoginPage
type "s3cret pass"
press btn_signin --in LoginPage
expect_page PhotoBrowserPopup
expect "=Unlike" --in PhotoBrowserPopup            # the like went once more
expect "=Like 4" --in PhotoBrowserPopup
shot 03-liked-after-the-sign-in
press "=More" --in PhotoBrowserPopup
sleep 0.5                                        # the menu's first paint, which the tree cannot tell
shot 04-menu
key Escape
press "=Family" --in PhotoBrowserPopup
expect_page ImageGraphPage
shot 05-family
key Escape
expect_page PhotoBrowserPopup
key Right
expect "=@di" --in PhotoBrowserPopup
expect "=Like 6" --in PhotoBrowserPopup
expect_page PhotoBrowserPopup
shot 06-next
key Left
expect "=@cy" --in PhotoBrowserPopup
expect_page PhotoBrowserPopup
shot 07-previous
key alt+Left
expect_page HomePage MyNetworkPage
shot 08-left-by-alt-left
press @list --in MyNetworkPage --at 0.5,0.52
expect_page PhotoBrowserPopup
press gen_photo --role filler --button 8 --at 0.5,0.48   # the mouse's back button on the photo (the popup is named "Photo")
expect_page HomePage MyNetworkPage
shot 09-left-by-the-mouse-back-button
