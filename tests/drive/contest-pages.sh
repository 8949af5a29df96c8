# drive: -s 1280x800
# The contest pages, for tests/drive/drive.sh at a 1280x800 screen,
# against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/contest-pages.sh
# The Contests tab with a card's author link (a click opens the profile, a
# drag from it swipes), its leaderboard, a voting contest's vote page and its
# details, then the details of a contest that accepts entries (rules shown)
# and of an ended one with its card's author link. Each control is found in
# the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh); the cards' author links lie on the top
# cards of the pages' card stacks.
# shellcheck shell=bash disable=SC2154
contests=(HomePage ContestsPage)
expect_page HomePage ActionableExplorePage
press social_contests --role "radio button" --in HomePage
expect_page "${contests[@]}"
expect "=Golden hour 1" --role label --in ContestsPage
shot 01-contests
press "=@cleo" --nth 0 --in ContestsPage   # the first card's author: their profile
expect_page "ProfilePageNew=@cleo"
shot 01a-author-profile
key Escape                               # back to the contests
expect_page "${contests[@]}"
drag_on "=@cleo" --nth 0 --in ContestsPage 0.5,0.5 2.5,0.5 4.9,0.5   # a drag that starts on the author swipes the card
expect_page "${contests[@]}"
shot 01b-swiped-from-author
press challenges_leaderboard --in ContestsPage
expect challenges_leaderboard --role label --in ContestsPage
shot 02-leaderboard
press challenges_global --role "check box" --in ContestsPage
expect challenges_global --role "check box" --checked --in ContestsPage
shot 03-leaderboard-global
press gen_close --in ContestsPage        # the board's close
expect_gone challenges_leaderboard --role label --in ContestsPage
press "=Golden hour 1" --role label --in ContestsPage   # the first voting contest's name
expect_page ContestVotePage
expect "=Golden hour 1" --role label --in ContestVotePage
shot 04-vote
press challenges_view_details --in ContestVotePage
expect_page ContestDetailPage
expect challenges_vote --in ContestDetailPage
shot 05-details-voting
press challenges_vote --in ContestDetailPage   # back to voting
expect_page ContestVotePage
press challenges_see_all --in ContestVotePage
expect_page "${contests[@]}"
shot 06-back-to-list
wheel_on "=Golden hour 1" down 9        # down to the contests that take entries
expect_page "${contests[@]}"
shot 07-submit-section
press "=Reflections 1" --in ContestsPage --at 0.5,0.3
expect_page ContestDetailPage
expect challenges_enter --in ContestDetailPage
shot 08-details-accepting
press challenges_show_rules --in ContestDetailPage
expect challenges_hide_rules --in ContestDetailPage
shot 09-details-rules
key Escape                               # back to the list
expect_page "${contests[@]}"
wheel_on "=Reflections 1" down 6
press "=Rainy days 1" --role label --in ContestsPage   # an ended contest's name
expect_page ContestDetailPage
expect "=Rainy days 1" --role label --in ContestDetailPage
shot 10-details-ended
wheel_on "=Rainy days 1" --role label down 4   # to its card stack
shot 10a-ended-card
press "=@cleo" --nth 0 --in ContestDetailPage   # the card's author (the list's cards left with the list): their profile
expect_page "ProfilePageNew=@cleo"      # in the contest's own frame
shot 10b-author-profile
key Escape                               # back to the contest
expect_page ContestDetailPage
wheel_on "#ContestDetailPage" down 15   # down to its other entries
expect_page ContestDetailPage
shot 11-ended-entries
