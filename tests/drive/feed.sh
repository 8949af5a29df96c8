# drive: -k
# The feed signed out and signed in, for tests/drive/drive.sh (run from
# the project folder) against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/feed.sh
# The My Network tab, its cards of the public tag under the sign-in
# invitation, the sign-in form (the fake's "ann"), then the network feed and,
# after a tab change (the chips are drawn on the page's next showing), the
# followed hashtags' chips. Each control is found in the accessibility tree
# and each step checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
expect btn_signin --in MyNetworkPage
expect "@list item" --in MyNetworkPage
shot 01-feed-signed-out
# shellcheck source=tests/drive/sign-in-ann-on-feed.sh
source "$project/tests/drive/sign-in-ann-on-feed.sh"
expect_page HomePage MyNetworkPage
expect_gone btn_signin --in MyNetworkPage
shot 02-feed-signed-in
press gen_explore --role "radio button" --in HomePage
expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
expect "=#sunset" --in MyNetworkPage      # a followed hashtag's chip
shot 03-feed-chips
