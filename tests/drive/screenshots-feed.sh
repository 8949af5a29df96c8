# drive: -k -s 1280x800
# The network feed for scripts/screenshots.sh, for tests/drive/drive.sh
# -s 1280x800 against the community fake (run from the project folder): My
# Network signed in as the fake's "ann", with the followed hashtags' chips
# (drawn at the page's next showing) and the list scrolled so that the cards'
# footers, their likes, comments and more, show under the pictures. Each
# control is found in the accessibility tree and each step checks the pages
# it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage
# shellcheck source=tests/drive/sign-in-ann-on-feed.sh
source "$project/tests/drive/sign-in-ann-on-feed.sh"
expect_page HomePage MyNetworkPage
press gen_explore --role "radio button" --in HomePage
expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
expect "@list item" --nth 1 --in MyNetworkPage
wheel_on "@list" --in MyNetworkPage down 3
expect_page HomePage MyNetworkPage
shot feed
