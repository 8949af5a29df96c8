# drive: -k -s 1280x800
# The account settings a user could not reach before, in the real program at
# 1280x800 against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/account-reach.sh
# Signs in as ann. Edit Profile: the mature-content switch asks for the
# password; a wrong one is refused with the service's words and leaves it
# off, the right one turns it on. Find Friends (after the third interest):
# See All opens the who-to-follow list. The own profile's Cover photo menu:
# Choose Image (the chooser's gallery, a file chosen in its dialog) shows
# the cover over the header; Remove takes it away again. Each control is
# found in the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh); the menus are windows of their own, so their
# entries are taken by the keys.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
profile=(HomePage ProfilePageNew)
press gen_more --in ProfilePageNew   # the more-actions menu
key Down
key Down
key Down
key Return                           # Edit Profile
expect_page ProfileSettingsPageNew
expect_gone gen_mature_content --role "check box" --checked --in ProfileSettingsPageNew
shot 01-account-settings
press gen_mature_content --role "check box" --in ProfileSettingsPageNew
expect_page ProfileSettingsPageNew ConformPasswordPopup
expect mature_enter_password --role label --in ConformPasswordPopup
shot 02-password-question
type "wrong pass"
key Return
expect_page ProfileSettingsPageNew ConformPasswordPopup MessagePopup
expect "=Wrong password." --role label --in MessagePopup   # the service's words
shot 03-wrong-password
expect_page ProfileSettingsPageNew ConformPasswordPopup        # the message goes, the question stays
expect_gone gen_mature_content --role "check box" --checked --in ProfileSettingsPageNew
key ctrl+a
type "s3cret pass"
key Return
expect_page ProfileSettingsPageNew
expect gen_mature_content --role "check box" --checked --in ProfileSettingsPageNew
shot 04-mature-on
key Escape                           # back to the profile
expect_page "${profile[@]}"
press social_find_friends --in ProfilePageNew
expect_page InterestsPage                # over the whole window, it covers the page
press "=Travel" --role "list item" --in InterestsPage   # the third interest
press gen_done --in InterestsPage
expect_page FindFriendsPage
expect si_ui_profile_find_friends_suggested --role label --in FindFriendsPage
shot 05-find-friends
press gen_see_all --in FindFriendsPage
expect_page WhoToFollowPage
expect %0 --in WhoToFollowPage
shot 06-who-to-follow
key Escape
expect_page FindFriendsPage
key Escape
expect_page "${profile[@]}"
expect_gone @image --in ProfilePageNew   # no cover yet
shot 07-profile-again
press collage_fb_cover --in ProfilePageNew
shot 08-cover-menu
key Down
key Return                           # Choose Image
expect_page "${profile[@]}" ChoosePicNew
choose_from_gallery "$photos/coffee.png"
expect_page "${profile[@]}"
expect @image --in ProfilePageNew    # the cover over the header
shot 09-cover-shown
press collage_fb_cover --in ProfilePageNew
shot 10-cover-menu-again
key Down
key Down
key Return                           # Remove
expect_gone @image --in ProfilePageNew
expect_page "${profile[@]}"
shot 11-cover-removed
