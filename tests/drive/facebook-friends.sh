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
# buttons are not driven).
# shellcheck shell=bash disable=SC2154
pause 5
alive
shot 01-facebook-friends
