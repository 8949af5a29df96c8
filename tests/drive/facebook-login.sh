# The Facebook sign-in page as a user meets it, for ../shared/tools/drive.sh
# (run from the project folder) with the page's drive program in place of the
# program, since no page opens it on its own yet:
#   mkdir -p /tmp/facebook-login-drive/app
#   ln -sf $PWD/build/social/quorbel_facebook_login_drive /tmp/facebook-login-drive/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets ../shared/tools/drive.sh -b /tmp/facebook-login-drive tests/drive/facebook-login.sh
# shellcheck shell=bash disable=SC2154
pause 2
shot 01-facebook-login
pause 0.3
shot 02-facebook-login-turned
alive
