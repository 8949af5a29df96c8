# drive: -s 1280x800 -f offline -- dropbox
# The cloud folder pages and the chooser's Dropbox source over the local
# stand-in of the services, for tests/drive/drive.sh (run from the
# project folder) with the drive program in place of the program:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/import/quorbel_cloud_pages_drive $bin/app/quorbel
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/cloud-pages.sh -- dropbox
# (then "-- onedrive" and "-- chooser"; CLOUD_CLICKS names the clicks).
# shellcheck shell=bash disable=SC2154
pause 4
alive
shot 01-opened
for step in ${CLOUD_CLICKS:-}; do
  click "${step%,*}" "${step#*,}"
  pause 3
  alive
  shot "02-after-${step/,/-}"
done
