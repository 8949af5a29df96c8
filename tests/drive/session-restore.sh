# Session restore in the real program at 1280x800, against the community
# fake (run from the project folder, with the drive tool and the fake started
# as for tests/drive/contest-pages.sh). The program is ended as the system ends it
# (SIGTERM) on a contest's page, then started again on the same home: the
# page comes back on its contest, below the window's back strip, and its
# back arrow leads to the home page on the Contests tab it showed. Then the
# same with the search page and its search, a hashtag page opened from the
# search's tag list, and the photo list of explore's "Sunsets" button: each
# comes back on what it showed. Each control is found in the accessibility
# tree and each step checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154,SC2119
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"
expect_page HomePage ActionableExplorePage
press contests --role "radio button" --in HomePage
expect_page HomePage ContestsPage
wheel_on "@scroll bar" down 14 --in ContestsPage   # the contests that accept entries into view
press "=Reflections 1" --role label --in ContestsPage   # a contest that accepts entries
expect_page ContestDetailPage
expect "=Reflections 1" --role label --in ContestDetailPage
shot 01-contest
terminate_and_restart
expect_page ContestDetailPage
expect "=Reflections 1" --role label --in ContestDetailPage
expect gen_go_back
shot 02-contest-restored
press gen_go_back                                      # the window's back arrow
expect_page HomePage ContestsPage
expect contests --role "radio button" --in HomePage --checked
shot 03-home-on-contests
press gen_explore --role "radio button" --in HomePage
expect_page HomePage ActionableExplorePage
press search_hint --in ActionableExplorePage        # its search box
expect_page SearchResultsPage
press gen_search --role text --in SearchResultsPage
type "sunset"
key Return
expect "=sunset" --role "list item" --in SearchResultsPage   # among the recent searches
expect %1 --in SearchResultsPage                            # the results' first card
shot 04-search
terminate_and_restart
expect_page SearchResultsPage
expect "=sunset" --role "list item" --in SearchResultsPage
expect %1 --in SearchResultsPage
shot 05-search-restored
press search_by_tag --role "radio button" --in SearchResultsPage   # the search's Tags
expect search_by_tag --role "radio button" --in SearchResultsPage --checked
press %1 --nth 1 --in SearchResultsPage --at 0.1,0.08       # "#sunset1", the second tag, by its name
expect_page HashtagPage
expect "=#sunset1" --role label --in HashtagPage
shot 06-hashtag
terminate_and_restart
expect_page HashtagPage
expect "=#sunset1" --role label --in HashtagPage
shot 07-hashtag-restored
press gen_go_back                                           # back to the search
expect_page SearchResultsPage
press gen_go_back                                           # back to explore
expect_page HomePage ActionableExplorePage
press "=SUNSETS" --in ActionableExplorePage                  # its "Sunsets" tile, a button of the first section
expect_page PhotoListPage
expect "=Sunsets" --role label --in PhotoListPage
expect %0 --in PhotoListPage
shot 08-photo-list
terminate_and_restart
expect_page PhotoListPage
expect "=Sunsets" --role label --in PhotoListPage
expect %0 --in PhotoListPage
shot 09-photo-list-restored
