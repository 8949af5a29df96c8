# drive: -k -f fake+--cards,60
# A later page of the network feed that fails, then Retry, for
# tests/drive/drive.sh (run from the project folder) at the default
# screen, against the community fake with more cards than the first page
# holds:
#   tests/drive/drive.sh -o SHOTS tests/drive/feed-page-failure.sh
# Signed in, the first page of cards shows; then the fake stops, and the
# feed scrolled to its end fails its next page: the error bar with Retry
# over the cards it holds. The fake starts again on the same port, and Retry
# brings the next cards. Each control is found in the accessibility tree and
# each step checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
# shellcheck source=tests/drive/sign-in-ann-on-feed.sh
source "$project/tests/drive/sign-in-ann-on-feed.sh"
expect_page HomePage MyNetworkPage
expect "=net photo 0" --role "list item" --in MyNetworkPage   # the first card, under the stickers row
shot feed-failure-01-first-page
fake_stop
wheel_on @list --in MyNetworkPage down 40
expect no_network --role label --in MyNetworkPage
expect gen_retry --in MyNetworkPage
expect_page HomePage MyNetworkPage
expect %0 --in MyNetworkPage                  # the cards it held stay
shot feed-failure-02-page-failed
fake_start --cards 60
press gen_retry --in MyNetworkPage
expect_gone no_network --role label --in MyNetworkPage
expect_page HomePage MyNetworkPage
shot feed-failure-03-retried
wheel_on @list --in MyNetworkPage down 20
expect_gone no_network --role label --in MyNetworkPage
expect %0 --in MyNetworkPage
shot feed-failure-04-next-cards
