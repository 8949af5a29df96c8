# drive: -f offline
# The Facebook sign-in page as a user meets it, for tests/drive/drive.sh
# (run from the project folder) with the page's drive program in place of the
# program, since no page opens it on its own yet:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/social/quorbel_facebook_login_drive $bin/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin tests/drive/facebook-login.sh
# shellcheck shell=bash disable=SC2154
pause 2
shot 01-facebook-login
pause 0.3
shot 02-facebook-login-turned
alive
