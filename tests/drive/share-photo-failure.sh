# drive: -k -f fake+--fail,/fake-images/=500
# The share panel of a community photo whose picture the service fails, for
# tests/drive/drive.sh (run from the project folder) against the community
# fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/share-photo-failure.sh
# Signed in as the fake's "ann", Share in the ⋯ menu of cy's feed card opens
# the panel; its picture does not come, and the panel says the service failed
# (not "A network error occurred"). Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh); the cards are drawn by a delegate, so cy's ⋯
# is pressed at a fraction of its card's box, and Qt puts no popup menu in
# the accessibility tree, so Share, the menu's first entry, is chosen by the
# keys.
# shellcheck shell=bash disable=SC2154
feed=(HomePage MyNetworkPage)
expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage
expect_page "${feed[@]}"
# shellcheck source=tests/drive/sign-in-ann-on-feed.sh
source "$project/tests/drive/sign-in-ann-on-feed.sh"
expect_page "${feed[@]}"
# Signed in, the stickers row pushes the cards' foot below the window: the
# feed is scrolled by two wheel steps first, and cy's card is the second
# wholly in view.
wheel_on "@list" down 2 --in MyNetworkPage
press %0 --nth 1 --in MyNetworkPage --at 0.943,0.955   # cy's ⋯, at its foot's right end
key Down
key Return                                             # Share
expect_page "${feed[@]}" ShareFromPBPopup MessagePopup
expect error_service_failed --role label --in MessagePopup
shot 01-share-panel-picture-failed
expect_page "${feed[@]}" ShareFromPBPopup              # the message goes, the panel stays
