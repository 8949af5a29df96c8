# drive: -s 1280x800 -k
# Finding people, for tests/drive/drive.sh at a 1280x800 screen, against
# the community fake, whose account ann starts with two interests:
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/people.sh
# Signs in from the Profile tab, opens Find Friends from the profile: the
# interests popup with ann's two picked, a third picked, Done, the suggestions.
# -k keeps the sign-in in the drive's own secret service. Each control is
# found in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh); a suggestion is drawn by a delegate, so its
# line is pressed at a fraction of its box.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
shot 01-own-profile
press social_find_friends --in ProfilePageNew
expect_page InterestsPage                # over the whole window, it covers the page
expect find_artists_select_interests --role label --in InterestsPage
shot 02-interests
press "=Travel" --role "list item" --in InterestsPage
expect gen_done --in InterestsPage   # a third interest picked
shot 03-third-picked
press gen_done --in InterestsPage
expect_page FindFriendsPage
expect %0 --nth 1 --in FindFriendsPage
shot 04-suggestions
press %0 --nth 1 --in FindFriendsPage --at 0.23,0.1   # the second suggestion's line (its photos lie under it)
expect_page ProfilePageNew
expect "=@suggested1" --role label --in ProfilePageNew   # the fake's second suggestion
shot 05-suggested-profile
