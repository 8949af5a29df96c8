# drive: -s 1280x800
# Session restore of the pages that get their user or collection handed over
# in a pipe, for tests/drive/drive.sh at a 1280x800 screen, against the
# community fake (run from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/session-restore-people.sh
# Signed in as ann, the program is ended as the system ends it (SIGTERM) on
# her profile settings, on one of her collections, on her followers and on
# bob's profile opened from them, and started again on the same home each
# time: each page comes back on the user or collection it showed, below the
# window's back strip, and its back arrow leads to the page below it. The
# drive's session has no keyring, so each new run starts signed out (the
# program says the sign-in will not be remembered) and ann signs in again.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh). Qt puts no popup menu in the
# accessibility tree, so Edit Profile, the menu's third entry, is chosen by
# the keys.
# shellcheck shell=bash disable=SC2154,SC2119
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"
sign_in() {
  # shellcheck source=tests/drive/sign-in-ann.sh
  source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
  expect "=Ann Lee" --role label --in ProfilePageNew
}
sign_in
press gen_more --in ProfilePageNew         # her profile's more-actions menu
key Down
key Down
key Down
key Return                                 # Edit Profile
expect_page ProfileSettingsPageNew
shot 01-settings
terminate_and_restart
expect_page ProfileSettingsPageNew
expect profile_setting_edit_profile --role label --in ProfileSettingsPageNew
expect gen_go_back                         # the window's back strip
shot 02-settings-restored
press gen_go_back
expect_page HomePage LoginPage             # her profile's tab, signed out
shot 03-back-from-settings
sign_in
press profile_saved --suffix --role "radio button" --in ProfilePageNew
press %0 --in ProfilePageNew               # her first collection
expect_page UserStasheryPage
expect "=Trips" --prefix --role label --in UserStasheryPage
shot 04-collection
terminate_and_restart
expect_page UserStasheryPage
expect "=Trips" --prefix --role label --in UserStasheryPage
shot 05-collection-restored
press gen_go_back
expect_page HomePage LoginPage
sign_in
press social_followers --suffix --in ProfilePageNew   # her followers
expect_page FollowersFollowingPage
expect %0 --in FollowersFollowingPage
shot 06-followers
terminate_and_restart
expect_page FollowersFollowingPage
expect %0 --in FollowersFollowingPage
shot 07-followers-restored
press %0 --in FollowersFollowingPage       # bob
expect_page ProfilePageNew
expect "=Bob Marsh" --role label --in ProfilePageNew
shot 08-other-profile
terminate_and_restart
expect_page ProfilePageNew
expect "=Bob Marsh" --role label --in ProfilePageNew
shot 09-other-profile-restored
press gen_go_back
expect_page FollowersFollowingPage
expect %0 --in FollowersFollowingPage
shot 10-back-to-followers
