# drive: -k -f fake+--slow-pages,15000
# The feed's and explore's lists while their next page loads, for
# tests/drive/drive.sh (run from the project folder) at the default
# screen (a 1280x800 window), against the community fake started with slow later pages:
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -o SHOTS tests/drive/list-loading.sh
# Signed in, the network feed scrolled to its end shows the loading row
# under its cards until the next cards come; then explore, scrolled to the
# end of its first 30 photos, shows it under the photos. Each control is
# found in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh). The loading row has no place in the tree, so
# the list's end is told by the items wholly in view: at the end of the
# feed's first page only its last, lone card, and none once the next cards
# moved the view on; at the end of explore's first page eight photos (a full
# row and the three of the last), ten once the next photos filled that row.
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
# shellcheck source=tests/drive/sign-in-ann-on-feed.sh
source "$project/tests/drive/sign-in-ann-on-feed.sh"
expect_page HomePage MyNetworkPage
expect "=net photo 0" --role "list item" --in MyNetworkPage   # the first card, under the stickers row
shot 01-feed-first-page
wheel_on @list --in MyNetworkPage down 40
expect %0 --in MyNetworkPage
expect_gone %0 --nth 1 --in MyNetworkPage
shot 02-feed-loading-next-page
expect_gone %0 --in MyNetworkPage --timeout 30
expect_page HomePage MyNetworkPage
shot 03-feed-next-page-shown
press gen_explore --role "radio button" --in HomePage
expect_page HomePage ActionableExplorePage
expect "=explore photo 0" --role "list item" --in ActionableExplorePage   # the first photo, under the header
wheel_on @list --in ActionableExplorePage down 130
expect %0 --nth 7 --in ActionableExplorePage
expect_gone %0 --nth 8 --in ActionableExplorePage
shot 04-explore-loading-next-page
expect %0 --nth 9 --in ActionableExplorePage --timeout 30
expect_page HomePage ActionableExplorePage
shot 05-explore-next-page-shown
