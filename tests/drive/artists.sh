# The top users' page opened by a "quorbel://users" link, for
# ../shared/tools/drive.sh at a 1280x800 screen, against the community fake:
#   eval "$(scripts/fake-service.sh)"
#   QUORBEL_ASSETS=$PWD/assets ../shared/tools/drive.sh -s 1280x800 -o SHOTS tests/drive/artists.sh -- quorbel://users
#   kill "$FAKE_SERVICE_PID"
# shellcheck shell=bash disable=SC2154
pause 5
alive
shot 01-top-users
