# drive: -k -s 1280x800
# The profile pages, for tests/drive/drive.sh at a 1280x800 screen,
# against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/profile.sh
# Signs in as ann from the Profile tab: her profile (posts, then saved), her
# followers, then bob's profile from that list, his menu, whom he follows
# and their hashtags tab; back to her profile's saved tab and the collection
# Trips. Each control is found in the accessibility tree and each step
# checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$project/tests/drive/sign-in-ann.sh"
profile=(HomePage ProfilePageNew)
expect %0 --in ProfilePageNew
shot 01-own-posts
press profile_saved --suffix --role "radio button" --in ProfilePageNew
expect %0 --in ProfilePageNew                  # the collections
shot 02-own-saved
press social_followers --suffix --in ProfilePageNew
expect_page FollowersFollowingPage
expect %0 --in FollowersFollowingPage
shot 03-followers
press %0 --in FollowersFollowingPage        # bob, the first row
expect_page ProfilePageNew
shot 04-other-profile
expect "=@bob" --role label --in ProfilePageNew   # his, not hers
press gen_more --in ProfilePageNew          # the more-actions menu
shot 05-other-menu
key Escape
expect_page ProfilePageNew
press social_following --suffix --in ProfilePageNew   # whom bob follows
expect_page FollowersFollowingPage
shot 06-following
expect social_following --role label --in FollowersFollowingPage   # whom he follows, not his followers
press tags --role "radio button" --in FollowersFollowingPage --at 0.2,0.5   # the hashtags tab
expect tags --role "radio button" --in FollowersFollowingPage --checked
shot 07-following-hashtags
key Escape               # back to bob's profile, his follower list, the home page
expect_page ProfilePageNew
key Escape
expect_page FollowersFollowingPage
key Escape
expect_screen HomePage
press gen_profile --role "radio button" --in HomePage
expect_page "${profile[@]}"
press profile_saved --suffix --role "radio button" --in ProfilePageNew
press %0 --in ProfilePageNew                # the collection Trips
expect_page UserStasheryPage
expect "=Trips" --prefix --role label --in UserStasheryPage   # "Trips(7)"
shot 08-collection
