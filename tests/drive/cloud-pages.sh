# The cloud folder pages and the chooser's Dropbox source over the local
# stand-in of the services, for ../shared/tools/drive.sh (run from the
# project folder) with the drive program in place of the program:
#   mkdir -p /tmp/cloud-pages/app
#   ln -sf $PWD/build/import/quorbel_cloud_pages_drive /tmp/cloud-pages/app/quorbel
#   ../shared/tools/drive.sh -b /tmp/cloud-pages -s 1280x800 tests/drive/cloud-pages.sh -- dropbox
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
