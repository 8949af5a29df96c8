# drive: -k -s 1280x800
# The notifications pane's rows pressed on their sentence, in the real
# program against the community fake, for tests/drive/drive.sh at a 1280x800
# screen (run from the project folder):
#   tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/notification-rows.sh
# Signed in as "ann", the bell of My Network opens the pane on her own
# events. The words of "@fay liked your image" open the liked photo in the
# browser (Escape comes back to the pane); those of "@eve started following
# you" open eve's profile, which the fake does not hold (Escape: the pane). Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh); the rows are drawn by the list's delegate, so
# their words are pressed at fractions of the row's box.
# shellcheck shell=bash disable=SC2154
pane=(HomePage MyNetworkPage NotificationsPage)
source "$project/tests/drive/sign-in-ann.sh"
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
press "=Notifications" --in MyNetworkPage   # the bell
expect_page "${pane[@]}"
expect %0 --nth 5 --in NotificationsPage
shot 01-pane
press %0 --nth 5 --in NotificationsPage --at 0.31,0.3   # "liked your image" of @fay's like
expect_page PhotoBrowserPopup
shot 02-liked-photo
key Escape
expect_page "${pane[@]}"
press %0 --nth 2 --in NotificationsPage --at 0.37,0.3   # "started following you" of @eve's follow
expect_page ProfilePageNew                 # eve's, whom the fake does not hold:
expect "=This user does not exist." --role label --in ProfilePageNew
shot 03-follower
key Escape
expect_page "${pane[@]}"
