# Explore's header, for tests/drive/drive.sh (run from the project folder)
# against the community fake that the driver starts:
#   tests/drive/drive.sh -o SHOTS tests/drive/explore-header.sh
# The search field, Discover artists and the bell over the sections; the
# search field opens the search page; signed out, Discover artists asks to
# sign in first. Each control is found in the accessibility tree and each
# step checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
home=(HomePage ActionableExplorePage)
expect_page "${home[@]}"
press gen_explore --role "radio button" --in HomePage
expect search_hint --in ActionableExplorePage
expect find_artists_discover_artists --in ActionableExplorePage
expect gen_notification --in ActionableExplorePage
shot 01-explore-header
press search_hint --in ActionableExplorePage
expect_page SearchResultsPage
shot 02-search-from-explore
press gen_go_back                           # the window's back arrow: Explore again
expect_page "${home[@]}"
press find_artists_discover_artists --in ActionableExplorePage
expect_page LoginPage
shot 03-discover-artists-sign-in
