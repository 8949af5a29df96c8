# drive: -k
# The feed's header menu, for tests/drive/drive.sh (run from the project
# folder) against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/feed-header.sh
# Signed out: the menu (Featured, #Reworkable) and the Reworkable feed; then
# signed in (the fake's "ann"): the following feed, the menu (Following,
# #Reworkable) and the Reworkable feed again, and a card's Follow. Each
# control is found in the accessibility tree and each step checks the pages
# it leads to (tests/drive/walk/steps.sh); Qt puts no popup menu in the
# tree, so its second entry is chosen by the keys, as the every-page walk
# chooses the profile menu's.
# shellcheck shell=bash disable=SC2154
reworkable() {
  key Down
  key Down
  key Return
  expect "=#REWORKABLE" --prefix --in MyNetworkPage   # the header names the feed shown
}
expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
press "=Featured" --prefix --in MyNetworkPage        # the header button
shot 01-header-menu-signed-out
reworkable
shot 02-reworkable-signed-out
# shellcheck source=tests/drive/sign-in-ann-on-feed.sh
source "$project/tests/drive/sign-in-ann-on-feed.sh"
expect_page HomePage MyNetworkPage
expect "=Following" --prefix --in MyNetworkPage
shot 03-following
press "=Following" --prefix --in MyNetworkPage
shot 04-header-menu-signed-in
reworkable
shot 05-reworkable-signed-in
press %0 --in MyNetworkPage --at 0.86,0.03   # the first card's Follow, at its top right (cards draw their controls themselves)
expect_page HomePage MyNetworkPage
shot 06-following-mark
