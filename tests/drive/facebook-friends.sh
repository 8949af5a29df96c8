# drive: -s 1280x800
# The Facebook friends page, for tests/drive/drive.sh (run from the
# project folder) with the page's drive program in place of the program: the
# friends come from a local Graph stand-in (a desktop under test keeps no
# Facebook sign-in) and are looked up in the community fake:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/social/quorbel_facebook_friends_drive $bin/app/quorbel
#   ln -sfn $PWD/build/api $bin/api      # the fake the driver starts
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin -s 1280x800 -o SHOTS tests/drive/facebook-friends.sh
# Five friends on two pages of the Graph, three of them here, with their follow
# state (nobody is signed in to the community in this program, so the follow
# buttons are not driven): the page counts "3 Friends on Quorbel" and lists
# three rows, no fourth, cleo's the one already followed. The page and its rows are found in the accessibility
# tree (tests/drive/walk/steps.sh); the rows are drawn by the list's delegate.
# shellcheck shell=bash disable=SC2154
expect_page HomePage FacebookFriendsPage
expect "=3 Friends on Quorbel" --role label --in FacebookFriendsPage
expect %0 --nth 2 --in FacebookFriendsPage
expect_gone %0 --nth 3 --in FacebookFriendsPage
# Their follow state, by the button at each row's right end: bob's Follow is
# filled pink, cleo's Following only outlined.
expect_colour %0 --nth 0 --in FacebookFriendsPage --at 0.915,0.5 "255 53 145" --near 40
read -r red _ < <(pixel_on %0 --nth 1 --in FacebookFriendsPage --at 0.915,0.5)
((red < 120)) || { echo "cleo's button is filled (red $red): not Following"; exit 1; }
shot 01-facebook-friends
