# drive: -s 1280x800 -- quorbel://users
# The top users' page opened by a "quorbel://users" link, for
# tests/drive/drive.sh at a 1280x800 screen, against the community fake:
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/artists.sh -- quorbel://users
# shellcheck shell=bash disable=SC2154
pause 5
alive
shot 01-top-users
