# drive: -k -s 1280x800
# The notifications pane in the home page, for tests/drive/drive.sh at a
# 1280x800 screen, with the pane's drive program in place of the program and
# against the community fake (run from the project folder):
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/social/quorbel_notifications_drive $bin/app/quorbel
#   ln -sfn $PWD/build/api $bin/api      # the fake the driver starts
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin -s 1280x800 \
#       -o SHOTS tests/drive/notifications.sh
# Sign in as "ann", open the pane with the bell (the "Me" tab), switch to
# "Following" and back; the first poll (two minutes after the sign-in) brings
# four events, which the open pane announces in its bar; a tap puts them on
# top. Each control is found in the accessibility tree and each step checks
# the pages it leads to (tests/drive/walk/steps.sh); the drive program's home
# has no profile page, so the sign-in leaves the home page alone.
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
shot 01-home
ann_signed_in=(HomePage)
# shellcheck source=tests/drive/sign-in-ann.sh
source "$project/tests/drive/sign-in-ann.sh"
shot 02-signed-in
press social_my_network --role "radio button" --in HomePage
expect_page HomePage MyNetworkPage
shot 03-bell
press "=Notifications" --in MyNetworkPage   # the bell
expect_page HomePage MyNetworkPage NotificationsPage
expect gen_me --role "radio button" --in NotificationsPage --checked
shot 04-pane-me
press social_following --role "radio button" --in NotificationsPage
expect social_following --role "radio button" --in NotificationsPage --checked
shot 05-pane-following
press gen_me --role "radio button" --in NotificationsPage
expect gen_me --role "radio button" --in NotificationsPage --checked
# The first poll comes two minutes after the sign-in.
expect my_network_new_items_notif --suffix --role label --in NotificationsPage --timeout 150
expect "=4 New Items" --role label --in NotificationsPage
shot 06-pane-new-items
press my_network_new_items_notif --suffix --role label --in NotificationsPage   # the bar
expect_gone "=4 New Items" --role label --in NotificationsPage
expect_page HomePage MyNetworkPage NotificationsPage
shot 07-pane-inserted
