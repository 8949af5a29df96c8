# drive: -k
# Pages opened from the home tabs, signed in, for tests/drive/drive.sh
# (run from the project folder) against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/home-tab-pages.sh
# My Network scrolled a little, then a followed hashtag's chip: the hashtag
# page opens over the home page and stays while the badge poll (every two
# minutes) runs; Escape brings the feed back where it was scrolled. Then
# Explore scrolled, its search box and a search: Escape brings explore back
# as it was. Each control is found in the accessibility tree and each step
# checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage
# shellcheck source=tests/drive/sign-in-ann-on-feed.sh
source "$project/tests/drive/sign-in-ann-on-feed.sh"
expect_page HomePage MyNetworkPage
press gen_explore --role "radio button" --in HomePage
expect_page HomePage ActionableExplorePage
press social_my_network --role "radio button" --in HomePage   # back to My Network: the followed hashtags' chips
expect "=#sunset" --in MyNetworkPage
shot 01-feed-chips
wheel_on "@list" --in MyNetworkPage down 2
shot 02-feed-scrolled
press "=#sunset" --in MyNetworkPage       # the first chip
expect_page HashtagPage
expect "=#sunset" --role label --in HashtagPage
shot 03-hashtag-page
pause 125                # a badge poll runs while the hashtag page is shown
expect_page HashtagPage
shot 04-hashtag-page-after-poll
key Escape
expect_page HomePage MyNetworkPage
shot 05-feed-back
press gen_explore --role "radio button" --in HomePage
expect_page HomePage ActionableExplorePage
wheel_on "@list" --in ActionableExplorePage down 2
shot 06-explore-scrolled
press search_hint --in ActionableExplorePage   # the search box
expect_page SearchResultsPage
type "sky"
key Return
expect "=sky" --role "list item" --in SearchResultsPage   # the search kept in the history
shot 07-search
key Escape
expect_page HomePage ActionableExplorePage
shot 08-explore-back
